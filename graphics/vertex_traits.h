// Vertex layouts: the element codes in the order they lie in a vertex, and
// the stride. VertexTraitBuilder makes the traits of a fixed layout.
#pragma once

enum VERTEXELEMENT {
    VT_NONE = 0,       // ends the list
    VT_XY = 1,         // position, 2 floats
    VT_XYZ = 2,        // position, 3 floats
    VT_XYZW = 3,       // position, 4 floats
    VT_BYTE4 = 4,      // second texture coordinate slot, 4 normalised bytes
    VT_NORMAL = 5,     // 3 floats
    VT_UV = 6,         // texture coordinate, 2 floats
    VT_COLOR_U32 = 7,  // bytes R, G, B, A (the little-endian word 0xAABBGGRR)
    VT_COLOR_F3 = 8,
    VT_COLOR_F4 = 9,
};

constexpr int kMaxVertexElements = 16;

// Bytes of one element; 0 for VT_NONE and unknown codes.
constexpr int VertexElementSize(int code) {
    return code == VT_XY ? 8
         : code == VT_XYZ ? 12
         : code == VT_XYZW ? 16
         : code == VT_BYTE4 ? 4
         : code == VT_NORMAL ? 12
         : code == VT_UV ? 8
         : code == VT_COLOR_U32 ? 4
         : code == VT_COLOR_F3 ? 12
         : code == VT_COLOR_F4 ? 16
         : 0;
}

struct VertexTraits {
    int elements[kMaxVertexElements];
    int elementCount;
    int stride;
};

template <int... Codes>
struct VertexTraitBuilder {
    static_assert(sizeof...(Codes) >= 1 && sizeof...(Codes) <= kMaxVertexElements, "1 to 16 elements");
    static constexpr int kStride = (0 + ... + VertexElementSize(Codes));

    static void GetTraits(VertexTraits& traits) {
        const int codes[] = {Codes...};
        for (int i = 0; i < kMaxVertexElements; ++i) {
            traits.elements[i] = i < int(sizeof...(Codes)) ? codes[i] : VT_NONE;
        }
        traits.elementCount = int(sizeof...(Codes));
        traits.stride = kStride;
    }
};

// The two layouts in use: sprites, panels, text and effects; 3D meshes.
typedef VertexTraitBuilder<VT_XYZ, VT_COLOR_U32, VT_UV> SpriteVertexTraits;
typedef VertexTraitBuilder<VT_XYZ, VT_NORMAL, VT_COLOR_U32, VT_UV> MeshVertexTraits;
