/*
 * Turns OBJ text into a model in one pass, line by line: comments are cut, the first word picks
 * the kind of line, and the rest is read as face corners or as numbers. Faces are checked against
 * the counts read so far, so v, vt and vn lines must come before the faces that use them. One bad
 * corner stops the loop and empties the model; otherwise the final geometry is computed once at
 * the end.
 */
#include "graphics/obj_parser.h"

#include "foundation/string_functions.h"

namespace {

// One "/"-separated part of a face corner as a 0-based index: -1 for an
// empty part; relative (negative) indices counted back from count; false
// for 0 or an index outside 1..count.
bool CornerIndex(const wchar_t* start, const wchar_t* end, int count, int& out) {
    out = -1;
    if (start == end) return true;
    CString<wchar_t> part(StringHelper<wchar_t>(start, int(end - start)));
    int i = Nox::wtoi(part.c_str());
    // With 8 elements, -1 becomes 8 and ends as index 7, -8 becomes 1 and ends as 0, and -9
    // becomes 0 and fails the range test below.
    if (i < 0) i = count + i + 1;
    if (i < 1 || i > count) return false;
    out = i - 1;
    return true;
}

}  // namespace

bool ObjParser::Parse(const CString<wchar_t>& text, Nox::Model& model) {
    model.Clear();
    CStringTokenizer lines(text.c_str(), L"\r\n");
    CString<wchar_t> line;
    CStringTokenizer tok;
    Nox::Array<float> numbers(4, 0);
    Nox::Array<Nox::ModelVertex> corners(8, 0);
    bool ok = true;
    while (ok && lines.FindToken()) {
        line = lines.CurrentToken();
        int hash = line.IndexOf(0, L"#");
        if (hash >= 0) line.SetLength(hash);
        tok.Reset(line.c_str(), L" \t");
        if (!tok.FindToken()) continue;
        const CString<wchar_t> key(tok.CurrentToken());
        if (key == L"f") {
            corners.RemoveAll();
            while (tok.FindToken()) {
                CString<wchar_t> corner(tok.CurrentToken());
                corner.TrimLeft();
                corner.TrimRight();
                const wchar_t* p = corner.c_str();
                const wchar_t* end = p + corner.GetLength();
                // Parts a corner leaves out stay -1: "3//2" gives 2, -1, 1 and a plain "3" gives
                // 2, -1, -1.
                int idx[3] = {-1, -1, -1};
                const int counts[3] = {model.GetPosCount(), model.GetUVCount(), model.GetNormalCount()};
                for (int part = 0; part < 3 && ok; ++part) {
                    const wchar_t* stop = p;
                    while (stop < end && *stop != L'/') ++stop;
                    ok = CornerIndex(p, stop, counts[part], idx[part]);
                    if (stop >= end) break;
                    p = stop + 1;
                }
                if (!ok) break;
                corners.Push(Nox::ModelVertex(idx[0], idx[1], idx[2], -1));
            }
            if (ok) model.AddFace(corners);
            continue;
        }
        // A v, vn or vt line with too few numbers adds nothing, so it takes no index either; extra
        // numbers are ignored.
        numbers.RemoveAll();
        while (tok.FindToken()) numbers.Push(float(Nox::wtof(tok.CopyToken().c_str())));
        if (key == L"v" && numbers.Count() >= 3) {
            model.AddPos(Vector3(numbers[0], -numbers[1], numbers[2]));
        } else if (key == L"vn" && numbers.Count() >= 3) {
            // Flipped like the positions, so lighting agrees with the shape.
            model.AddNormal(Vector3(numbers[0], -numbers[1], numbers[2]));
        } else if (key == L"vt" && numbers.Count() >= 2) {
            model.AddUV(Vector2(numbers[0], 1.0f - numbers[1]));
        }
        // "o", "g" and anything else: names and keywords we do not use.
    }
    if (!ok) {
        model.Clear();
        return false;
    }
    model.CalcFinalGeometry();
    return true;
}
