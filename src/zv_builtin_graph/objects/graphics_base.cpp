/*
 * Keeps what graphics objects share: a table of properties reached by name, and a list of child
 * handles with one of them current. The child list is the source of the Children property, whose
 * value is built when it is next read; a bit in staleFamily_ marks it as out of date, and Parent
 * works the same way. Reads therefore pass through refreshFamilyProperty before they look into the
 * table, and callers must hold graphicsMutex even for const reads. The typed getters return a
 * fallback instead of failing when a value is missing or of another type. Root adds the top
 * objects of the tree and turns the screen layout into properties.
 */
#include "objects/graphics_base.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zvx/zvx.hpp>

#include "gui/screens.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "plotting/name_value.hpp"
#include "schema/schema_registry.hpp"

namespace zelv::graph {

namespace {
// Atomic, so objects created on different threads get different serials. The first object gets 1.
// A handle kept for later can be checked against the serial, as the queued re-sampling does, to
// notice that it now names another object.
std::atomic<std::uint64_t> lastSerial{0};
constexpr double minusInf = -std::numeric_limits<double>::infinity();

// The type test must come before the payload is read as a double matrix. Integer, single and text
// values give null, so the numeric getters treat them like a missing property.
const matrix<double>* doubles(const za_obj* v) {
    return v && v->type() == ZA_DOUBLE && v->has_payload() ? &v->payload<matrix<double>>() : nullptr;
}

std::string charRowText(const matrix<char>& m) {
    std::string text;
    text.reserve(static_cast<std::size_t>(m.size()));
    for (long k = 0; k < m.size(); ++k) text += m(k);
    return text;
}
}  // namespace

GraphicsBase::GraphicsBase() : serial(++lastSerial) {
    callbacks.resize(1);
    std::fill(std::begin(ranges), std::end(ranges), emptyRange());
}

GraphicsBase::~GraphicsBase() = default;

// Fails just for an unknown name; an entry without a value yields a default za_obj and true. The
// caller gets a za_obj of its own, whereas getPropertyValue shares the stored one.
bool GraphicsBase::getProperty(const std::string& name, std::shared_ptr<za_obj>& out) const {
    refreshFamilyProperty(name);
    const PropertyMap::Entry* e = properties.find(name);
    if (!e) return false;
    out = e->value ? std::make_shared<za_obj>(*e->value) : std::make_shared<za_obj>();
    return true;
}

// Null stands both for an unknown name and for an entry that holds no value.
value_ptr GraphicsBase::getPropertyValue(std::string_view name) const {
    refreshFamilyProperty(name);
    const PropertyMap::Entry* e = properties.find(name);
    return e ? e->value : nullptr;
}

bool GraphicsBase::setProperty(const std::string& name, const value_ptr& value) {
    // A refused name returns before the stale bits are touched, so a pending rebuild stays
    // pending.
    if (!properties.replace(name, value)) return false;
    // A value set from outside stands until the family changes again.
    if (staleFamily_ && equalsIgnoringCase(name, "Children")) staleFamily_ &= ~staleChildren;
    if (staleFamily_ && equalsIgnoringCase(name, "Parent")) staleFamily_ &= ~staleParent;
    return true;
}

// The new child goes last and becomes the current one. Handles already listed are not looked for,
// so adding one twice lists it twice.
void GraphicsBase::addChild(std::int32_t child) {
    markSceneChanged(*this);
    children.push_back(child);
    currentChild = child;
    updateChildrenProperty();
}

// The position counts in the list after the child is taken out: moving 5 to position 1 in 5, 6, 7
// gives 6, 5, 7. A negative position or one past the end appends, and a child not yet listed is
// inserted. The current child stays as it is.
void GraphicsBase::moveChild(std::int32_t child, int position) {
    markSceneChanged(*this);
    if (const auto it = std::find(children.begin(), children.end(), child); it != children.end()) children.erase(it);
    if (position < 0 || static_cast<std::size_t>(position) > children.size())
        children.push_back(child);
    else
        children.insert(children.begin() + position, child);
    updateChildrenProperty();
}

// The map has no defined order, so properties that depend on one another should go through
// applyProperties, which follows the order list. The result is true even when names were refused.
bool GraphicsBase::setProperties(const std::unordered_map<std::string, value_ptr>& values) {
    for (const auto& [name, value] : values) setProperty(name, value);
    return true;
}

// Repacks the values so that they take the applyProperties route, including what a derived class
// adds there, instead of separate setProperty calls.
bool GraphicsBase::applyAsMap(const std::unordered_map<std::string, value_ptr>& values) {
    NameValueMap map;
    for (const auto& [name, value] : values) map.set(name, value);
    return applyProperties(map);
}

bool GraphicsBase::applyProperties(const NameValueMap& values) {
    // A name the object lacks is passed over, as a single setProperty would.
    for (const std::string& name : values.order) setProperty(name, values.entries.at(name));
    return true;
}

// False tells the caller that the object has no such range and that the outputs were not written.
bool GraphicsBase::queryRangeFirst(double*, double*) const { return false; }
bool GraphicsBase::queryRangeSecond(double*, double*) const { return false; }

void GraphicsBase::removeChild(std::int32_t child) {
    markSceneChanged(*this);
    if (const auto it = std::find(children.begin(), children.end(), child); it != children.end()) {
        children.erase(it);
        // Removing the current child makes the last remaining one current, or -1 when none is
        // left. Removing another child leaves the current one alone.
        if (child == currentChild)
            currentChild = children.empty() ? -1 : children.back();
        else if (children.empty())
            currentChild = -1;
    }
    updateChildrenProperty();
}

namespace {

// Handles strictly ascending or strictly descending, so no handle is listed twice.
bool strictlyMonotone(const std::vector<std::int32_t>& v) {
    if (v.size() < 2) return true;
    // The first pair fixes the direction; an equal neighbour fails in both directions.
    const bool up = v[1] > v[0];
    for (std::size_t k = 1; k < v.size(); ++k)
        if (up ? v[k] <= v[k - 1] : v[k] >= v[k - 1]) return false;
    return true;
}

// Removes `gone` from `list` in one walk when it is a subsequence of it (the list's order, each
// entry once); sets `removedCurrent` when `current` was among them. False, and `list` untouched,
// when it is not.
bool removeSubsequence(std::vector<std::int32_t>& list, const std::vector<std::int32_t>& gone, std::int32_t current,
                       bool& removedCurrent) {
    // The first walk just matches, so a failure leaves the list untouched. For 3, 5, 8, 9 the
    // handles 5, 9 match and leave 3, 8; the handles 9, 5 do not, since 5 is not found after 9.
    std::size_t j = 0;
    for (std::int32_t h : list)
        if (j < gone.size() && h == gone[j]) ++j;
    if (j != gone.size()) return false;
    j = 0;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::int32_t h = list[k];
        if (j < gone.size() && h == gone[j]) {
            ++j;
            removedCurrent |= h == current;
        } else {
            // The write index never passes the read index, so entries can be moved down within the
            // same vector.
            list[kept++] = h;
        }
    }
    list.resize(kept);
    return true;
}

}  // namespace

void GraphicsBase::removeChildren(std::vector<std::int32_t> gone) {
    if (gone.empty()) return;
    markSceneChanged(*this);
    // The common case, a list emptied or thinned in its own order: no sort, no searches.
    bool removedCurrent = false;
    // The monotone test is needed for correctness too: with a handle listed twice, the walk would
    // take out one copy, while the general path below removes both.
    if (strictlyMonotone(children) && removeSubsequence(children, gone, currentChild, removedCurrent)) {
        if (children.empty())
            currentChild = -1;
        else if (removedCurrent)
            currentChild = children.back();
        updateChildrenProperty();
        return;
    }
    // gone is a by-value copy, so sorting it does not disturb the caller's list. Sorted, it can be
    // searched by halving for each child.
    std::sort(gone.begin(), gone.end());
    const auto listed = [&gone](std::int32_t h) { return std::binary_search(gone.begin(), gone.end(), h); };
    children.erase(std::remove_if(children.begin(), children.end(), listed), children.end());
    if (children.empty())
        currentChild = -1;
    else if (listed(currentChild))
        currentChild = children.back();
    updateChildrenProperty();
}

// Sets each property again to its present value, so that setters with side effects run once more.
void GraphicsBase::reapplyProperties() {
    // Both family values must be current before the entries are copied. Otherwise the loop would
    // set an outdated list, and setProperty would clear the stale bit and make that list stand.
    refreshFamilyProperty("Children");
    refreshFamilyProperty("Parent");
    // A copy: a setter may replace entries while the loop runs.
    const std::vector<PropertyMap::Entry> entries = properties.entries();
    // The try block encloses the whole loop, so the first setter that throws ends the pass and
    // later entries are not set again. The error is printed and does not reach the caller.
    try {
        for (const auto& e : entries) setProperty(e.name, e.value);
    } catch (const std::exception& e) {
        zxPrintf("%s\n", e.what());
    } catch (...) {
        zxPrintf("%s", msg::tr("属性设置失败!\n"));
    }
}

// Fills the property table directly, without going through setProperty, so no setter checks run on
// the defaults.
bool GraphicsBase::initProperties(const std::string& type) {
    return PropertySchemaRegistry::instance().loadDefaults(type, properties);
}

bool GraphicsBase::hasChild(std::int32_t child) const {
    return std::find(children.begin(), children.end(), child) != children.end();
}

void GraphicsBase::clearChildren() {
    markSceneChanged(*this);
    children.clear();
    updateChildrenProperty();
}

void GraphicsBase::refreshFamilyProperty(std::string_view name) const {
    if (!staleFamily_) return;
    // Every reader holds graphicsMutex, so building the value on a const path races with nobody.
    auto* self = const_cast<GraphicsBase*>(this);
    // Builds just the value asked for; the other bit stays set until its own property is read.
    if ((staleFamily_ & staleChildren) && equalsIgnoringCase(name, "Children")) self->buildChildrenProperty();
    if ((staleFamily_ & staleParent) && equalsIgnoringCase(name, "Parent")) self->buildParentProperty();
}

void GraphicsBase::buildChildrenProperty() {
    // Cleared before the build, so a read of Children during the work below does not start the
    // build again.
    staleFamily_ &= ~staleChildren;
    std::vector<std::shared_ptr<za_obj>> values;
    values.reserve(children.size());
    HandleRegistry& registry = HandleRegistry::instance();
    // Handles that the registry no longer knows are left out, so the cell can be shorter than the
    // child list. Its width is therefore taken from the values found, 1 by 0 when there are none.
    for (std::int32_t h : children)
        if (const GraphicsBase* child = registry.find(h)) values.push_back(handleValueOf(*child));
    const long n = static_cast<long>(values.size());
    auto* cell = new cell_array(std::vector<long>{1, n}, std::move(values));
    setProperty("Children", std::make_shared<const za_obj>(static_cast<int>(ZA_CELL), cell));
}

void GraphicsBase::buildParentProperty() {
    staleFamily_ &= ~staleParent;
    // When the parent is not found the older Parent value stands, and with the bit cleared the
    // lookup is not repeated on the next read.
    if (const GraphicsBase* p = HandleRegistry::instance().find(parent)) setProperty("Parent", handleValueOf(*p));
}

// The pointer is borrowed from the table and holds until the entry is replaced; the getters use it
// at once and keep no copy.
const za_obj* GraphicsBase::storedValue(std::string_view name) const {
    refreshFamilyProperty(name);
    const PropertyMap::Entry* e = properties.find(name);
    return e ? e->value.get() : nullptr;
}

// Gives the first element of a larger matrix. Minus infinity means missing, empty or not double,
// so callers can tell it from an ordinary 0.
double GraphicsBase::getDoubleProperty(std::string_view name) const {
    const matrix<double>* m = doubles(storedValue(name));
    return m && !m->is_empty() ? (*m)(0) : minusInf;
}

std::string GraphicsBase::getStringProperty(std::string_view name) const {
    const za_obj* v = storedValue(name);
    if (!v || !v->has_payload()) return {};
    if (v->type() == ZA_STRING) {
        const auto& m = v->payload<matrix<std::string>>();
        // An array of several strings has no single text and gives an empty one, as does a char
        // matrix with more than one row below.
        return m.is_scalar() ? m(0) : std::string();
    }
    if (v->type() == ZA_CHAR) {
        const auto& m = v->payload<matrix<char>>();
        if (m.is_empty() || (m.ndims() == 2 && m.rows() == 1)) return charRowText(m);
    }
    return {};
}

// Takes matrices of any shape in linear index order, while getMatrixProperty refuses those that
// are not two-dimensional.
std::vector<double> GraphicsBase::getDoubleVectorProperty(std::string_view name) const {
    const matrix<double>* m = doubles(storedValue(name));
    std::vector<double> out;
    if (!m) return out;
    out.reserve(static_cast<std::size_t>(m->size()));
    for (long k = 0; k < m->size(); ++k) out.push_back((*m)(k));
    return out;
}

std::vector<std::string> GraphicsBase::getStringVectorProperty(std::string_view name) const {
    const za_obj* v = storedValue(name);
    std::vector<std::string> out;
    if (!v || !v->has_payload()) return out;
    if (v->type() == ZA_STRING) {
        const auto& m = v->payload<matrix<std::string>>();
        for (long k = 0; k < m.size(); ++k) out.push_back(m(k));
    } else if (v->type() == ZA_CHAR) {
        const auto& m = v->payload<matrix<char>>();
        // A char row is one string, not one per character: 'abc' gives a list of one.
        if (m.ndims() == 2 && m.rows() == 1) out.push_back(charRowText(m));
    } else if (v->type() == ZA_CELL) {
        const auto& c = v->payload<cell_array>();
        for (long k = 0; k < c.size(); ++k) {
            const auto& e = c.data()(k);
            // One unsuitable element discards the whole list, so a caller does not get a shortened
            // list whose positions no longer match the cell: {'a', 1} gives an empty result.
            if (!e || !e->has_payload()) return {};
            if (e->type() == ZA_STRING && e->payload<matrix<std::string>>().is_scalar())
                out.push_back(e->payload<matrix<std::string>>()(0));
            else if (e->type() == ZA_CHAR && e->payload<matrix<char>>().rows() <= 1)
                out.push_back(charRowText(e->payload<matrix<char>>()));
            else
                return {};
        }
    }
    return out;
}

std::vector<std::vector<double>> GraphicsBase::getMatrixProperty(std::string_view name) const {
    const matrix<double>* m = doubles(storedValue(name));
    std::vector<std::vector<double>> rows;
    if (!m || m->is_empty() || m->ndims() != 2) return rows;
    for (long i = 0; i < m->rows(); ++i) {
        std::vector<double> row;
        for (long j = 0; j < m->cols(); ++j) row.push_back((*m)(i, j));
        rows.push_back(std::move(row));
    }
    return rows;
}

value_ptr GraphicsBase::wrapMatrixValue(int type, void* matrix) {
    if (!matrix) {
        // A null matrix still yields a value of the requested type rather than a null pointer.
        za_obj v;
        v.create_from_nullptr(type);
        return std::make_shared<const za_obj>(std::move(v));
    }
    // The pointer carries no element type, so type must match what it really points to.
    return std::make_shared<const za_obj>(type, static_cast<const void*>(matrix));
}

Root::Root(bool uiRoot) {
    className = role = typeName = "Root";
    parent = -1;
    currentChild = -1;
    // The two roots have fixed handles, 0 and -2 for the uiSide one; -1 is left free because it
    // means no object in parent and currentChild.
    handle = uiRoot ? -2 : 0;
    uiSide = uiRoot ? 1 : 0;
    initProperties("Root");
    std::fill(std::begin(ranges), std::end(ranges), emptyRange());
}

void Root::updateScreenProperties(const ScreenList& list) {
    // An empty list keeps the previous screen values. It also protects the clamp below, whose
    // upper bound would be -1.
    if (list.screens.empty()) return;
    const auto n = static_cast<long>(list.screens.size());
    std::vector<double> monitors(static_cast<std::size_t>(n * 4));
    for (long i = 0; i < n; ++i) {
        const ScreenInfo& s = list.screens[static_cast<std::size_t>(i)];
        const double row[4] = {double(s.availableX), double(s.availableY), double(s.availableWidth), double(s.height)};
        // The data is laid out column by column: with two screens, the width of the second (c = 2,
        // i = 1) lands at index 5.
        for (long c = 0; c < 4; ++c) monitors[static_cast<std::size_t>(c * n + i)] = row[c];
    }
    // An index outside the list falls back to the nearest screen, so -1 selects the first.
    const std::size_t p = static_cast<std::size_t>(std::clamp(list.primaryIndex, 0, int(n) - 1));
    const ScreenInfo& primary = list.screens[p];
    const double size[4] = {double(primary.availableX), double(primary.availableY), double(primary.availableWidth),
                            double(primary.height)};
    setProperty("MonitorPositions", std::make_shared<const za_obj>(monitors.data(), n, 4L));
    setProperty("ScreenDepth", std::make_shared<const za_obj>(double(primary.depth)));
    // The fraction is cut off, not rounded: 96.7 is stored as 96.
    setProperty("ScreenPixelsPerInch", std::make_shared<const za_obj>(std::trunc(primary.logicalDpi)));
    setProperty("ScreenSize", std::make_shared<const za_obj>(size, 1L, 4L));
    // A ratio of zero or less is ignored and the earlier pixelRatio stays.
    if (primary.devicePixelRatio > 0) pixelRatio = primary.devicePixelRatio;
}

}  // namespace zelv::graph
