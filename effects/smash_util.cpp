#include "effects/smash_util.h"

#include "graphics/model_maker.h"
#include "graphics/resources.h"

namespace Smash {

ModelResource* FindModel(const char* name) {
    if (!name) return nullptr;
    return dynamic_cast<ModelResource*>(Resources::GetInstance()->Get(name));
}

}  // namespace Smash
