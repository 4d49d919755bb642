// The three model targets: bytes become a model resource the way the model
// maker reads a resource's file (the extension of its "path" choosing the
// reader), then the model is used as the game uses one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Nox {
class Model;
}

namespace fuzz {

// Makes a model resource of path "fuzz.<extension>" over the bytes, checks
// it and draws it.
void ReadModel(const char* extension, const uint8_t* data, size_t size);

// What any model that loaded must hold to be drawn and picked safely.
void CheckAndUseModel(Nox::Model& model);

}  // namespace fuzz
