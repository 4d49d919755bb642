// The JSON text of a social request.
#include "shell/social.h"

#include <rapidjson/encodings.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

// UTF-8 in, ASCII out: every other character becomes \uXXXX (a surrogate
// pair beyond the BMP), as Java's own JSON writers and JNI strings agree on.
typedef rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<> > RequestWriter;

bool Member(RequestWriter& w, const char* name, const CString<char>& value) {
    return w.Key(name) && w.String(value.GetBuffer(), rapidjson::SizeType(value.GetLength()));
}

}  // namespace

bool Social::BuildRequestJSON(const ShareInfo& info, CString<char>& json) {
    json.Clear();
    rapidjson::StringBuffer buffer;
    RequestWriter w(buffer);
    bool ok = w.StartObject() && Member(w, "title", info.title) && Member(w, "desc", info.desc) &&
              Member(w, "url", info.url) && Member(w, "imagePath", info.imagePath) &&
              Member(w, "invite", info.invite) && Member(w, "request", info.request) &&
              Member(w, "objectId", info.objectId) && w.EndObject(7);
    if (!ok) return false;
    json = StringHelper<char>(buffer.GetString(), int(buffer.GetSize()));
    return true;
}
