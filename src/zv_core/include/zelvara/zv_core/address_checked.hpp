#pragma once
// Whether this build runs under the address checker (which must see every allocation itself).

namespace zelv {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool address_checked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool address_checked = true;
#else
inline constexpr bool address_checked = false;
#endif
#else
inline constexpr bool address_checked = false;
#endif

}  // namespace zelv
