// The COLLADA reader: as the model maker reaches it (text with a "<"), and as
// the raw-resource look-up reads it into one model per geometry.
#include "foundation/text_encoding.h"
#include "foundation/unicode_encoder.h"
#include "fuzz/model_support.h"
#include "fuzz/support.h"
#include "graphics/collada_parser.h"
#include "graphics/model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ReadModel("dae", data, size);

    fuzz::InputStream in(data, size, "fuzz.dae");
    CString<wchar_t> text;
    UnicodeEncoder decoder;
    decoder.BeginDecode(in.Get(), 4096);
    while (decoder.Decode(text, 4096) > 0) {
    }
    Nox::Array<Nox::Model> models;
    ColladaParser collada;
    collada.Parse(text, models);
    for (int i = 0; i < models.Count(); ++i) {
        models[i].CalcFinalGeometry();
        fuzz::CheckAndUseModel(models[i]);
    }
    return 0;
}
