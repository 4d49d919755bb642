// Whether this build runs under AddressSanitizer. Unloading the GL driver
// (eglTerminate, directly or through SDL) makes it report a false leak, so
// such builds keep the driver loaded until exit.
#pragma once

namespace host {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAsan = true;
#else
constexpr bool kUnderAsan = false;
#endif
#else
constexpr bool kUnderAsan = false;
#endif

}  // namespace host
