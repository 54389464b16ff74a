/*
 * Decodes element tags in their short and long forms, checking each length against the enclosing
 * span before handing out a view of the payload, and words the refusal of variables nested too
 * deeply.
 */
#include "format.hpp"

namespace matstore {

std::string nesting_message(const std::string& name)
{
    return "嵌套层数过多：变量 '" + name + "' 中的元胞和结构体嵌套超过 " + std::to_string(kMaxNesting) + " 层。";
}

Element read_element(Span s, std::size_t off)
{
    if (off > s.n || s.n - off < 8) throw MatIOFormatException("Element tag reaches beyond its data");
    const char* p = s.p + off;
    const std::uint32_t w = load_u32(p);
    Element e;
    // A nonzero upper half marks the short form: length above, type below, up to 4 data bytes
    // inside the tag.
    if (w >> 16) {
        e.type = w & 0xffff;
        std::size_t len = w >> 16;
        if (len > 4) throw MatIOFormatException("Element tag reaches beyond its data");
        e.data = {p + 4, len};
        e.total = 8;
        return e;
    }
    e.type = w;
    const std::uint64_t len = load_u32(p + 4);
    if (len > s.n - off - 8) throw MatIOFormatException("Element data reaches beyond its container");
    e.data = {p + 8, static_cast<std::size_t>(len)};
    // The fill of the last element may be missing.
    e.total = static_cast<std::size_t>(std::min<std::uint64_t>(8 + len + pad8(len), s.n - off));
    return e;
}

}  // namespace matstore
