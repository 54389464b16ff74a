// XML documents to structs: attributes and text become fields, repeated children rows or
// struct arrays. Parsed with libxml2's tree interface, without network access and without
// substituting or loading entities. libxml2 is opened on the first document read, not at start.
#include <dlfcn.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "../format_text.hpp"
#include "../json/json_value.hpp"
#include "structio.hpp"

namespace zelv::fs {

namespace {

// The few libxml2 entry points used here, looked up once when the first document is read.
struct xml_library {
    // Taking the types from libxml2's own headers lets the compiler check each call made through
    // these pointers, although the code behind them is found only at run time.
    decltype(&::xmlReadMemory) read_memory = nullptr;
    decltype(&::xmlDocGetRootElement) root_element = nullptr;
    decltype(&::xmlFreeDoc) free_doc = nullptr;
    decltype(&::xmlGetProp) get_prop = nullptr;
    decltype(&::xmlNodeGetContent) node_content = nullptr;
    // The library's own free function is a variable it may be told to change.
    xmlFreeFunc* free = nullptr;
};

// T is deduced from the slot, so one template serves functions and the xmlFree variable alike. For
// xmlFree the looked-up address is that of the variable, which is why that slot is a pointer to a
// function pointer.
template <class T>
bool bind_entry(void* handle, const char* name, T& slot) {
    slot = reinterpret_cast<T>(dlsym(handle, name));
    return slot != nullptr;
}

// The static is set up on the first call, and by one thread only. If setup throws, the static
// stays unset and the next call tries again. The handle is not closed after success, because the
// stored pointers are good only while the library stays loaded.
const xml_library& xml() {
    static const xml_library lib = [] {
        xml_library l;
        void* h = dlopen(ZV_LIBXML2_SONAME, RTLD_LAZY | RTLD_LOCAL);
        if (!h || !bind_entry(h, "xmlReadMemory", l.read_memory) || !bind_entry(h, "xmlDocGetRootElement", l.root_element) ||
            !bind_entry(h, "xmlFreeDoc", l.free_doc) || !bind_entry(h, "xmlGetProp", l.get_prop) ||
            !bind_entry(h, "xmlNodeGetContent", l.node_content) || !bind_entry(h, "xmlFree", l.free)) {
            // The chain above stops at the first failure, so dlerror still describes that one. It
            // may return null, which must not reach the string concatenation.
            const char* why = dlerror();
            const std::string what = std::string(ZV_LIBXML2_SONAME) + " - " + (why ? why : "");
            throw std::runtime_error(formatText(tr("无法加载 %s"), what.c_str()));
        }
        return l;
    }();
    return lib;
}

// Strings handed out by libxml2 must go back through its own free function. The variable is read
// at each call, so a function set later is respected.
void xml_free(void* p) { (*xml().free)(p); }

// Fields in the order they were first met.
class element_map {
public:
    // index_ holds the position of each name in entries_, and a new name gets a null value at the
    // end. The returned reference lasts only until another new name is added, since that may move
    // the vector's storage.
    std::shared_ptr<za_obj>& operator[](const std::string& name) {
        auto [it, fresh] = index_.emplace(name, entries_.size());
        if (fresh) entries_.emplace_back(name, nullptr);
        return entries_[it->second].second;
    }
    const std::vector<std::pair<std::string, std::shared_ptr<za_obj>>>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

private:
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<std::pair<std::string, std::shared_ptr<za_obj>>> entries_;
};

const char* text_of(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

// Entities are not substituted, so a reference to a declared entity stays as a node of its own and
// is dropped here, while the text before and after it forms two separate nodes. is_structured does
// not use this test and still counts such nodes.
bool is_skipped(const xmlNode* n) {
    return n->type == XML_COMMENT_NODE || n->type == XML_ENTITY_REF_NODE || n->type == XML_PI_NODE ||
           n->type == XML_DTD_NODE;
}

// Turns an XML name into a field name: "_id" becomes "x_id" and "a-b.c" becomes "a_b_c". Different
// names can meet in one field, as "a-b" and "a.b" do, and are then treated as repeats of the same
// name.
std::string xml_field_name(const char* raw) {
    std::string name = raw;
    std::string out;
    if (!name.empty() && name[0] == '_') out.push_back('x');
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // The middle dot is two bytes in UTF-8; both are consumed and one underscore is written.
        if (c == '\xC2' && i + 1 < name.size() && name[i + 1] == '\xB7') {
            out.push_back('_');
            ++i;
        } else {
            out.push_back(c == '-' || c == '.' || c == ':' ? '_' : c);
        }
    }
    return out;
}

// An element named "text" shares the field "Text" with the loose text of its parent.
// xml_leaf_value later tells the two apart by node type.
std::string child_field_name(const xmlNode* n) {
    std::string name = xml_field_name(text_of(n->name));
    return name == "text" ? "Text" : name;
}

// Moves p past a run of digits and tells whether there was at least one. The terminating null ends
// the run.
bool digits(const char*& p) {
    const char* s = p;
    while (*p >= '0' && *p <= '9') ++p;
    return p > s;
}

// Stricter than strtod: the whole text must be a plain decimal number or one of the listed words.
// "5.", ".5" and "-1e3" pass, while ".", "1e", "0x1F" and " 5" with its leading space do not.
bool xml_is_numeric_text(const std::string& t) {
    static const char* const words[] = {"NaN", "-NaN", "nan", "-nan", "Infinity", "inf", "Inf", "-Infinity", "-inf", "-Inf"};
    for (const char* w : words)
        if (t == w) return true;
    const char* p = t.c_str();
    if (*p == '+' || *p == '-') ++p;
    if (digits(p)) {
        // The result is ignored on purpose of the grammar: after leading digits, the digits behind
        // the point are optional.
        if (*p == '.') ++p, digits(p);
    } else {
        if (*p != '.') return false;
        ++p;
        if (!digits(p)) return false;
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-') ++p;
        if (!digits(p)) return false;
    }
    return *p == '\0';
}

// The library returns an allocated copy, so it is taken over into a string and freed here. A null
// result becomes an empty string.
std::string node_content(const xmlNode* n) {
    xmlChar* c = xml().node_content(n);
    std::string s = text_of(c);
    xml_free(c);
    return s;
}

// Decides between a struct and a plain value. Namespace, attributes and children are counted
// together, whether or not attributes are wanted: one attribute plus a text gives 2 and makes a
// struct, a text alone gives 1 and stays a leaf. A leaf therefore has at most one child.
bool is_structured(const xmlNode* d) {
    if (d->type != XML_ELEMENT_NODE) return false;
    if (d->children && d->children->type == XML_ELEMENT_NODE) return true;
    long count = d->ns ? 1 : 0;
    for (const xmlAttr* a = d->properties; a; a = a->next) ++count;
    for (const xmlNode* c = d->children; c; c = c->next) ++count;
    return count >= 2;
}

std::shared_ptr<za_obj> new_struct_row(long n) {
    return std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), new structure(1, n));
}

// The field is created when first met, in whichever position that happens. The position counts
// from zero and is not checked here; callers size the row beforehand.
void set_struct_field(za_obj& s, const std::string& field, long at, std::shared_ptr<za_obj> value) {
    structure& st = s.payload<structure>();
    structure::field_table* t = st.get_field_table(field);
    if (!t) t = st.create_field_table(field);
    (*t)[at] = std::move(value);
}

// The suffix is held by reference, so the string must outlive the whole recursive walk.
struct xml_settings {
    bool attributes;
    const std::string& suffix;
};

// The text of a simple child: its own content for a text node, else its first child's.
bool leaf_text(const xmlNode* d, bool is_text_field, std::string& text) {
    if (is_text_field) {
        text = text_of(d->content);
        return true;
    }
    // An empty element has no text: the result is false and the caller's string stays untouched.
    // Reading the first child alone is enough, because an element with two children counts as
    // structured and does not come here.
    if (!d->children) return false;
    text = node_content(d->children);
    return true;
}

std::shared_ptr<za_obj> scalar_text(const std::string& text, bool numeric) {
    // A number beyond the double range reads as infinity (or zero), as the reader of any number does.
    return numeric ? std::make_shared<za_obj>(std::strtod(text.c_str(), nullptr)) : std::make_shared<za_obj>(text);
}

// The first position creates the whole row of n values and fixes its type; later positions only
// fill it. Starting anew at position 0 also replaces an attribute field that happened to have the
// same name. An empty element leaves its place as the matrix was created.
void set_row_text(std::shared_ptr<za_obj>& slot, const xmlNode* d, bool is_text_field, bool numeric, long at, long n) {
    if (at == 0 || !slot) {
        slot = numeric ? std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(1, n))
                       : std::make_shared<za_obj>(std::vector<std::string>(static_cast<std::size_t>(n)), 1L, n);
    }
    std::string text;
    if (!leaf_text(d, is_text_field, text)) return;
    if (slot->type() == ZA_DOUBLE) {
        auto& m = slot->payload<matrix<double>>();
        if (at < m.size()) m[at] = std::strtod(text.c_str(), nullptr);
    } else if (slot->type() == ZA_STRING) {
        auto& m = slot->payload<matrix<std::string>>();
        if (at < m.size()) m[at] = text;
    }
}

void set_struct_text(za_obj& s, const xmlNode* d, bool is_text_field, bool numeric, long at) {
    std::string text;
    // Without text the field "Text" is still created, so the struct has it even when no element of
    // the row carries text.
    if (!leaf_text(d, is_text_field, text)) {
        structure& st = s.payload<structure>();
        if (!st.get_field_table("Text")) st.create_field_table("Text");
        return;
    }
    set_struct_field(s, "Text", at, scalar_text(text, numeric));
}

// Adds the attributes of one element to position at of a struct row. Values stay strings, even
// when they look like numbers.
void attribute_fields(const xmlNode* e, const xml_settings& cfg, za_obj& s, long at) {
    for (const xmlAttr* a = e->properties; a; a = a->next) {
        xmlChar* v = xml().get_prop(e, a->name);
        // The suffix is joined on before the name is converted, so a '-' in the suffix turns into
        // '_' too.
        set_struct_field(s, xml_field_name((text_of(a->name) + cfg.suffix).c_str()), at, std::make_shared<za_obj>(text_of(v)));
        xml_free(v);
    }
    // libxml2 keeps namespace declarations apart from the attribute list, so the namespace needs
    // its own step.
    if (e->ns) set_struct_field(s, "xmlns" + cfg.suffix, at, std::make_shared<za_obj>(text_of(e->ns->href)));
}

// Stores a child that is_structured turned down. With attributes wanted, an element having one
// opens a struct row, or joins an existing one. A row that already began as numbers or strings
// keeps that type, and later values go in as text or number only.
void xml_leaf_value(std::shared_ptr<za_obj>& slot, const std::string& field, const xmlNode* d, bool numeric, long at,
                    long n, const xml_settings& cfg) {
    const bool is_text_field = field == "Text" && d->type != XML_ELEMENT_NODE;
    const bool has_attributes = d->type == XML_ELEMENT_NODE && (d->properties || d->ns);
    if (cfg.attributes && has_attributes && (at == 0 || !slot || slot->type() == ZA_STRUCT)) {
        // Making a new row at position 0 loses nothing even if one was prepared, as no position
        // has been filled yet.
        if (at == 0 || !slot) slot = new_struct_row(n);
        attribute_fields(d, cfg, *slot, at);
        set_struct_text(*slot, d, is_text_field, numeric, at);
    } else if (slot && slot->type() == ZA_STRUCT) {
        set_struct_text(*slot, d, is_text_field, numeric, at);
    } else {
        set_row_text(slot, d, is_text_field, numeric, at, n);
    }
}

// Elements under their field name and text under "Text"; comments and the like are not counted.
bool counted_child(const xmlNode* d, std::string& name) {
    if (is_skipped(d)) return false;
    if (d->type == XML_ELEMENT_NODE) {
        name = child_field_name(d);
        return true;
    }
    name = "Text";
    return d->type == XML_TEXT_NODE || d->type == XML_CDATA_SECTION_NODE;
}

// Works in two passes over the children: the first counts each name and finds its type, the second
// fills rows of exactly that size. Children a=1, a=2 and b=x give a numeric row of two for a and
// the string "x" for b. White space between tags forms text nodes and is counted under "Text"
// unless it was stripped before parsing.
element_map xml_element_fields(const xmlNode* e, const xml_settings& cfg, std::size_t depth) {
    // Bounds the recursion on deeply nested input. xml_to_struct catches this exception and
    // reports an invalid file.
    if (depth > json_max_depth) throw std::length_error("depth");
    element_map fields;
    if (cfg.attributes) {
        for (const xmlAttr* a = e->properties; a; a = a->next) {
            xmlChar* v = xml().get_prop(e, a->name);
            fields[xml_field_name((text_of(a->name) + cfg.suffix).c_str())] = std::make_shared<za_obj>(text_of(v));
            xml_free(v);
        }
        if (e->ns) fields["xmlns" + cfg.suffix] = std::make_shared<za_obj>(text_of(e->ns->href));
    }
    if (!e->children) return fields;
    std::map<std::string, long> counts;
    std::map<std::string, bool> structured;
    std::unordered_map<std::string, bool> numeric;
    std::string name;
    for (const xmlNode* d = e->children; d; d = d->next) {
        if (!counted_child(d, name)) continue;
        const bool element = d->type == XML_ELEMENT_NODE;
        ++counts[name];
        // One structured element is enough to make the whole row a struct; its plain neighbours
        // then put their text in the field "Text".
        if (is_structured(d)) structured[name] = true;
        // A row holds one type: numbers only when every text under this name is numeric.
        const xmlNode* text_node = element ? d->children : d;
        // For an element only a first child that is ordinary text takes part. A CDATA section
        // inside an element casts no vote, so when it is the only content under that name the
        // value stays a string.
        if (text_node && (text_node->type == XML_TEXT_NODE || !element)) {
            const bool is_num = xml_is_numeric_text(element ? node_content(text_node) : text_of(d->content));
            auto [it, fresh] = numeric.emplace(name, is_num);
            if (!fresh) it->second = it->second && is_num;
        }
    }
    if (counts.empty()) return fields;
    // These rows must exist before the second pass, which writes into them directly. The count
    // covers the plain elements of the same name as well. Going through the map adds new struct
    // fields in name order, ahead of the plain ones.
    for (const auto& [name, flag] : structured) fields[name] = new_struct_row(counts[name]);
    std::unordered_map<std::string, long> position;
    for (const xmlNode* d = e->children; d; d = d->next) {
        if (!counted_child(d, name)) continue;
        long& at = position[name];
        // The reference holds for this round because nothing below adds a name to this map; the
        // recursive call fills a map of its own.
        std::shared_ptr<za_obj>& slot = fields[name];
        if (is_structured(d)) {
            const element_map inner = xml_element_fields(d, cfg, depth + 1);
            for (const auto& [k, v] : inner.entries()) set_struct_field(*slot, k, at, v);
        } else {
            auto it = numeric.find(name);
            xml_leaf_value(slot, name, d, it != numeric.end() && it->second, at, counts[name], cfg);
        }
        ++at;
    }
    return fields;
}

// Searches depth first in document order and returns the first match. The start node itself is not
// compared, only what lies below it. A branch that is too deep counts as having no match.
const xmlNode* xml_find_element(const xmlNode* n, const std::string& name, std::size_t depth) {
    if (depth > json_max_depth) return nullptr;
    for (const xmlNode* c = n->children; c; c = c->next) {
        if (c->name && name == text_of(c->name)) return c;
        if (const xmlNode* found = xml_find_element(c, name, depth + 1)) return found;
    }
    return nullptr;
}

struct doc_free {
    void operator()(xmlDoc* d) const { xml().free_doc(d); }
};

}  // namespace

bool xml_parses_as_document(const std::string& bytes, int options) {
    // The parser takes the size as an int, so a larger text is refused before the cast could cut
    // it short.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    std::unique_ptr<xmlDoc, doc_free> doc(
        xml().read_memory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options));
    return doc != nullptr;
}

// Copies the text into a new string, treating everything from '<' to the next '>' as a tag. Space
// is dropped from the end of the output before a tag and skipped in the input after it, so " 5 "
// between two tags becomes "5".
void xml_strip_tag_whitespace(std::string& text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const std::size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string::npos;
        // A '<' with no '>' after it, or one directly followed by '>', is not a tag and is copied
        // as a plain character.
        if (close == std::string::npos || close == i + 1) {
            out.push_back(text[i++]);
            continue;
        }
        while (!out.empty() && space(out.back())) out.pop_back();
        out.append(text, i, close + 1 - i);
        i = close + 1;
        while (i < n && space(text[i])) ++i;
    }
    text = std::move(out);
}

std::shared_ptr<za_obj> xml_to_struct(const std::string& text, const std::string& file, const std::string& node_name,
                                      bool attributes, const std::string& suffix) {
    auto invalid = [&] { return std::invalid_argument(formatText(tr("无效的 XML 文件：%s"), file.c_str())); };
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw invalid();
    // No entity substitution, no DTD loading, no network: the document alone is read.
    std::unique_ptr<xmlDoc, doc_free> doc(xml().read_memory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) throw invalid();
    // The nodes belong to doc, so start is usable only while doc lives. Names and values are
    // copied into the result before doc is freed on return.
    const xmlNode* start = xml().root_element(doc.get());
    if (!start) throw invalid();
    if (!node_name.empty()) {
        start = xml_find_element(start, node_name, 0);
        if (!start) {
            throw std::invalid_argument(node_not_found(file, node_name));
        }
    }
    element_map fields;
    try {
        fields = xml_element_fields(start, xml_settings{attributes, suffix}, 0);
    } catch (const std::length_error&) {
        throw invalid();
    }
    // The result is a single struct holding the fields of the start element. The name of that
    // element does not appear in it.
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), new structure(1, 1));
    for (const auto& [name, value] : fields.entries()) set_struct_field(*result, name, 0, value);
    return result;
}

}  // namespace zelv::fs
