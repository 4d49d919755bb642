#include "platform/host/ref_object.h"

namespace host {

RefObject::~RefObject() {}

bool RefObject::Release() {
    // acq_rel: the deleting thread sees every write made before other releases
    if (references.fetch_sub(1, std::memory_order_acq_rel) != 1) return false;
    delete this;
    return true;
}

}  // namespace host
