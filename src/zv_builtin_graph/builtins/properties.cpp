// get, set and reset: reading, changing and restoring the properties of graphics objects.
#include <algorithm>
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>

#include "builtins/entry_frame.hpp"
#include "builtins/graph_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "properties/property_check.hpp"
#include "queue/callback_queue.hpp"
#include "schema/schema_registry.hpp"

namespace zelv::graph {

namespace {

// Turns a builtin call on graphics handles into reads or writes of live objects. The arguments are
// checked, the handle structs are looked up in the HandleRegistry, and name-value pairs are parsed
// into a NameValueMap against the schema of the object's type before the objects are changed.
// Writing calls gather what they touched in an Affected record, and finishUpdates then runs the
// type handlers, refreshes the axes and posts the figures, in that order. The flag refreshMayWait,
// raised for an outermost set, lets a change of axes limits put off that refresh; work that reads
// derived state must call runPutOffRefreshes first.
const char* const notHandleArgument =
    "第一个参数必须为绘图函数返回的元胞数组类型或内嵌的结构体类型，或者绘图窗口已经关闭。";

// The handle structs of an argument that passed isHandleValue: the struct, or the cell's elements
// in linear order.
std::vector<value_ptr> handleElements(const value_ptr& value) {
    // A bare struct becomes a list of one, so callers loop the same way over one handle or many. A
    // cell without elements would give an empty list.
    if (value->type() != ZA_CELL) return {value};
    std::vector<value_ptr> out;
    const auto& c = value->payload<cell_array>();
    for (long k = 0; k < c.size(); ++k) out.push_back(c.data()(k));
    return out;
}

// Finds the live object behind a handle struct. The struct only carries the handle, so one kept
// after its window was closed is no longer found and raises the error. The dereference below
// relies on msg::arg_error not returning.
GraphicsBase& objectOf(const value_ptr& handle) {
    GraphicsBase* o = HandleRegistry::instance().find(handleOfValue(*handle));
    if (!o) msg::arg_error(notHandleArgument);
    return *o;
}

// Builds a rows by cols cell. The values must be in column order and number rows * cols; get
// reorders its results for this.
std::shared_ptr<za_obj> cellValue(long rows, long cols, std::vector<std::shared_ptr<za_obj>> values) {
    auto* c = new cell_array(std::vector<long>{rows, cols}, std::move(values));
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), c);
}

// A property never given a value (an unset callback) reads as an empty matrix, so that its value
// can be assigned and compared like any other.
std::shared_ptr<za_obj> readable(std::shared_ptr<za_obj> v) {
    // A null pointer and a value of type ZA_VOID both count as never given. Anything else is
    // passed on under the same pointer, not copied.
    if (v && v->type() != ZA_VOID) return v;
    auto empty = std::make_shared<za_obj>();
    empty->create_from_nullptr(ZA_DOUBLE);
    return empty;
}

// Builds a 1x1 struct with one field per entry. With a reader, the entries supply only the names
// and the values are asked of the object; without one, the entries' own values are used, as for
// schema defaults. skipFamily leaves out Parent and Children, which belong to an object and not to
// its type.
std::shared_ptr<za_obj> structOf(const std::vector<PropertyMap::Entry>& entries, const GraphicsBase* reader,
                                 bool skipFamily) {
    auto* s = new structure(1, 1);
    auto value = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    for (const auto& e : entries) {
        if (skipFamily && (equalsIgnoringCase(e.name, "Parent") || equalsIgnoringCase(e.name, "Children"))) continue;
        std::shared_ptr<za_obj> v;
        if (reader) {
            // A property the object does not hand out is left out of the struct, whereas get with
            // an explicit name raises an error for it.
            if (!reader->getProperty(e.name, v)) continue;
            v = readable(std::move(v));
        } else {
            // The field gets a za_obj of its own instead of the table's pointer. A default without
            // a value still yields a field, holding a default-constructed za_obj.
            v = e.value ? std::make_shared<za_obj>(*e.value) : std::make_shared<za_obj>();
        }
        s->set_field(e.name, v, false);
    }
    return value;
}

// The schema type that checks the values given for an object.
std::string schemaTypeOf(const GraphicsBase& object) {
    // className holds the family. For the four general families the schema is listed under the
    // concrete type, so an object of family Axis and type Axes is checked as Axes; for other
    // families the family name itself is the schema type.
    const std::string& family = object.className;
    if (family == "Object" || family == "Axis" || equalsIgnoringCase(family, "Figure") ||
        equalsIgnoringCase(family, "Container"))
        return object.typeName;
    return family;
}

// The pairs after the handle, checked for one object, into the shared record.
void parsePairsForObject(const GraphicsBase& object, const std::vector<value_ptr>& args, NameValueMap& changes) {
    const std::string type = schemaTypeOf(object);
    // Passed in as the argument count and changed by applyNameValuePairs to the number of
    // arguments in front of the pairs, or, on an unknown name, to a position just past the
    // offending pair.
    std::size_t leading = args.size();
    if (applyNameValuePairs(args, type, leading, changes) == PropertyCheck::UnknownProperty) {
        // The unknown name sits two places before leading: with a handle and one bad pair, leading
        // is 3 and the name is args[1]. A name that is not readable as text is reported as an
        // empty one.
        const auto name = textOf(*args[leading - 2]);
        throw std::invalid_argument(formatText2("%1$s 的属性 %2$s 无法识别。", type, name ? *name : std::string()));
    }
    // Only the handle may stand before the pairs. A stray argument between the handle and the
    // first pair makes leading 2 and is refused here.
    if (leading != 1) msg::arg_error("参数/值对组参数无效。");
}

// Work list of one set or reset, filled while objects are changed and consumed by finishUpdates.
// It holds plain pointers to registered objects, so it must not be kept beyond the call. axes is
// free of duplicates; figures may repeat a handle until finishUpdates removes the repeats.
struct Affected {
    std::vector<GraphicsBase*> changed;
    std::vector<GraphicsBase*> ancestors;
    std::vector<GraphicsBase*> axes;
    std::vector<std::int32_t> figures;

    void addAxes(GraphicsBase* a) {
        // Several changed children of one axes must lead to a single refresh. The linear search
        // keeps the order in which the axes were first met.
        if (std::find(axes.begin(), axes.end(), a) == axes.end()) axes.push_back(a);
        // The parent is recorded without checking its family, because finishUpdates posts only
        // handles that findFigure recognises.
        figures.push_back(a->parent);
    }
    // Walks up from the object's parent to the first axes or figure.
    void collectAncestors(const GraphicsBase& object) {
        HandleRegistry& registry = HandleRegistry::instance();
        // The walk also ends when a parent handle is not registered, as at the top of the tree.
        // Ancestors are stored from the nearest outwards.
        for (GraphicsBase* p = registry.find(object.parent); p; p = registry.find(p->parent)) {
            if (p->className == "Figure") {
                figures.push_back(p->handle);
                return;
            }
            if (p->className == "Axis") {
                addAxes(p);
                return;
            }
            // A parent of another family, Container included, ends the walk without recording an
            // axes or a figure. Ancestors already collected stay in the list.
            if (p->className != "Object") return;
            ancestors.push_back(p);
        }
    }
};

// No plot type keeps a series group yet: every object is a group of its own.
void dispatchEach(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>& changed) {
    for (GraphicsBase* o : objects) dispatchByTypeName({o}, changed);
}

// Recomputation and redraw requests after a set or reset; with putOff the axes' refresh waits for
// the next taking of graphicsMutex.
void finishUpdates(Affected& affected, const std::unordered_map<std::string, value_ptr>& changed, bool putOff = false) {
    // Ancestors are dispatched with an empty change map, since none of their own properties were
    // set. Both dispatches come before the axes' refresh, so the refresh works on what the
    // handlers have left behind, and the figures are posted last.
    dispatchEach(affected.ancestors, {});
    dispatchEach(affected.changed, changed);
    for (GraphicsBase* a : affected.axes) {
        if (putOff)
            putOffRefresh(*a);
        else
            a->refresh();
    }
    // std::unique drops only neighbouring repeats, hence the sort: 7, 3, 7 becomes 3, 7, 7 and
    // then 3, 7, and figure 7 is posted once.
    std::sort(affected.figures.begin(), affected.figures.end());
    affected.figures.erase(std::unique(affected.figures.begin(), affected.figures.end()), affected.figures.end());
    // A recorded parent that is not a registered figure is passed over here.
    for (std::int32_t f : affected.figures)
        if (HandleRegistry::instance().findFigure(f)) CallBack::instance().post(f, -1, -1);
}

// Set only by set's own frame, which takes the lock without running the refreshes put off.
bool refreshMayWait = false;

// Raises the flag for the lifetime of one scope and lowers it even when set throws. The destructor
// writes false instead of the earlier value, so two scopes must not be nested; setEntry opens one
// only when no graphics call is running.
struct RefreshMayWaitScope {
    RefreshMayWaitScope() { refreshMayWait = true; }
    ~RefreshMayWaitScope() { refreshMayWait = false; }
};

// Cartesian axes given only limits and limit modes: setting them reads nothing derived (on a
// logarithmic axis the data range, which only data changes move), so their refresh can wait for
// the next reader. Linked axes refresh at once: their refresh pushes the limits to the partners,
// which must get them in the order of the sets.
bool refreshCanWait(const std::vector<GraphicsBase*>& objects, const NameValueMap& changes) {
    if (!refreshMayWait) return false;
    // One name outside the six is enough to refuse the delay for the whole call: XLim with
    // YLimMode may wait, XLim with Color may not. Case is ignored, so xlim counts as XLim.
    for (const auto& [name, value] : changes.entries) {
        bool limit = false;
        for (const char* n : {"XLim", "YLim", "ZLim", "XLimMode", "YLimMode", "ZLimMode"})
            limit = limit || equalsIgnoringCase(name, n);
        if (!limit) return false;
    }
    for (const GraphicsBase* o : objects) {
        // The cast rejects objects of other classes, and the test of typeName rejects classes
        // derived from Axes that carry another type name. Every target must pass, because the
        // decision holds for the call as a whole.
        const auto* axes = dynamic_cast<const Axes*>(o);
        if (!axes || axes->typeName != "Axes" || !axes->links.axes.empty()) return false;
    }
    return true;
}

// Applies one checked record to its targets and then starts the follow-up work once for them
// together. The handles are all resolved before the first change, so a closed object among them
// stops the call with nothing altered.
void applyPropertyChanges(const std::vector<value_ptr>& targets, const NameValueMap& changes) {
    std::vector<GraphicsBase*> objects;
    for (const value_ptr& t : targets) objects.push_back(&objectOf(t));
    const bool putOff = refreshCanWait(objects, changes);
    // Anything else reads the state it changes: the refreshes put off run first.
    if (!putOff) runPutOffRefreshes();
    Affected affected;
    for (GraphicsBase* o : objects) {
        GraphicsBase& object = *o;
        if (!object.applyProperties(changes)) msg::arg_error("输入的 name-value，包含不准确或暂不支持的内容。");
        // Done for each object whose properties were applied, also when the refresh of its axes is
        // put off.
        markSceneChanged(object);
        const std::string& family = object.className;
        // Drawn objects and containers go to their type handler, and the walk upwards finds the
        // axes or figure that shows them.
        if (family == "Object" || family == "Container") {
            affected.changed.push_back(&object);
            affected.collectAncestors(object);
        } else if (family == "Axis") {
            // Axes have no handler call of their own; their refresh does the recomputation.
            affected.addAxes(&object);
        } else if (family == "Figure") {
            affected.figures.push_back(object.handle);
        } else {
            throw std::invalid_argument(formatText("暂不支持 %s 对象的 set 操作。", family));
        }
    }
    finishUpdates(affected, changes.entries, putOff);
}

// False for null, for a value without payload and for one with a zero dimension: 0x3 holds
// nothing, 1x4 does.
bool holdsElements(const value_ptr& v) {
    if (!v || !v->has_payload()) return false;
    const std::vector<long> dims = internal::getDimVec(v);
    return std::find(dims.begin(), dims.end(), 0L) == dims.end();
}

// One checked step of a set call: the record of changes and the handle structs that receive it.
// Parsing fills it without touching an object, which lets setFromCells check several before
// applying the first.
struct SetCall {
    NameValueMap changes;
    std::vector<value_ptr> targets;
};

// The pairs form: every object of H checked against the same pairs.
SetCall parsePairs(const std::vector<value_ptr>& args) {
    SetCall call;
    for (const value_ptr& element : handleElements(args[0])) {
        // The parser expects exactly one handle in front of the pairs, so each element takes the
        // place of the whole H in a copy of the arguments.
        std::vector<value_ptr> own(args);
        own[0] = element;
        // Objects of different types are checked against their own schemas, while the parsed
        // values go into one shared record.
        parsePairsForObject(objectOf(element), own, call.changes);
        call.targets.push_back(element);
    }
    return call;
}

// Must agree with the length of handleElements: setFromCells uses this count as the stride of
// ValueArray and the list's positions as its rows.
long elementCount(const value_ptr& v) {
    if (v->type() == ZA_CELL) return v->payload<cell_array>().size();
    return 1;
}

void setBody(const std::vector<value_ptr>& args, outputs_t& out);

// set(H, NameArray, ValueArray): per object a row of values, or one list for all.
void setFromCells(const std::vector<value_ptr>& args) {
    const auto& names = args[1]->payload<cell_array>();
    const auto& values = args[2]->payload<cell_array>();
    const long m = elementCount(args[0]);
    const long n = names.size();
    // An m by n cell gives each object its own row. Any other shape with n elements is one list
    // shared by the objects. With two objects and two names, 2x2 is read per object and 1x2 is
    // shared.
    const bool perObject = values.ndims() == 2 && values.rows() == m && values.cols() == n;
    if (!perObject && values.size() != n)
        msg::arg_error("ValueArray 指定为 m×n 的元胞数组，其中 m = length(H)，而 n 等于 NameArray 中包含的属性名的数量。"
                       "或长度等于 NameArray 中属性名数量的向量。");
    const std::vector<value_ptr> handles = handleElements(args[0]);
    std::vector<SetCall> calls;
    for (long i = 0; i < static_cast<long>(handles.size()); ++i) {
        std::vector<value_ptr> list{handles[static_cast<std::size_t>(i)]};
        for (long j = 0; j < n; ++j) {
            list.push_back(names.data()(j));
            // Cells are stored by columns, so the row of object i is reached in steps of m. With m
            // = 2, object 1 and name 2 take element 2 * 2 + 1 = 5.
            list.push_back(perObject ? values.data()(j * m + i) : values.data()(j));
        }
        // The list now looks like the arguments of set(h,Name,Value,...) for one object, so the
        // ordinary pairs parser does the checking.
        calls.push_back(parsePairs(list));
    }
    // Every list is checked before the first is applied.
    for (const SetCall& call : calls) applyPropertyChanges(call.targets, call.changes);
}

// Sorts out the call forms. The struct form is rewritten as pairs and sent through here again, the
// two-cell form goes to setFromCells, and the rest is parsed as pairs. A lone handle also passes
// through the parser and is then printed.
void setBody(const std::vector<value_ptr>& args, outputs_t& out) {
    if (args.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (!isHandleValue(args[0])) msg::arg_error(notHandleArgument);
    if (args.size() == 2) {
        // A char text or a scalar string as the only other argument is a query by name and is
        // refused with its own message. Other types, apart from a struct, fall through to the
        // pairs parser.
        if (textOf(*args[1]) || (args[1]->type() == ZA_STRING && args[1]->payload<matrix<std::string>>().is_scalar()))
            msg::arg_error("暂不支持 set(H,Name) 这种用法。");
        if (args[1]->type() == ZA_STRUCT) {
            const auto& s = args[1]->payload<structure>();
            // Without this return the rebuilt list would hold only the handle, and the second pass
            // would print the object instead of doing nothing.
            if (s.nfields() == 0) return;
            std::vector<value_ptr> list{args[0]};
            for (const auto& [name, table] : s.data()) {
                list.push_back(textValue(name));
                // Only the first element of a struct array is used. An empty array or an unset
                // field gets a default-constructed value, which keeps names and values in step.
                const auto& first = table.size() ? table(0) : nullptr;
                list.push_back(first ? value_ptr(first) : std::make_shared<const za_obj>());
            }
            // Cannot recurse further: one field already makes a list of three, with a text in
            // second place, so neither the struct form nor the cell form matches again.
            setBody(list, out);
            return;
        }
    }
    // Tested before the general parser, which would take the cell of names for a property name.
    if (args.size() == 3 && args[1]->type() == ZA_CELL && args[2]->type() == ZA_CELL) {
        setFromCells(args);
        return;
    }
    SetCall call = parsePairs(args);
    if (args.size() == 1) {
        if (call.targets.size() != 1) msg::arg_error("传递到方法 'set' 的对象必须为标量。");
        // Printing reads the object's present state, so the refreshes put off by earlier sets must
        // have run.
        runPutOffRefreshes();
        write_to_cout_flush(internal::obj2str(*call.targets.front(), 0));
        return;
    }
    applyPropertyChanges(call.targets, call.changes);
}

// Position and Units (and a figure's placement) as they were, written back without reactions.
struct SavedPlacement {
    std::vector<std::pair<const char*, value_ptr>> values;
    SavedPlacement(const GraphicsBase& o, bool figure) {
        for (const char* name : {"Position", "Units", "WindowStyle", "PaperUnits"}) {
            // The first two names apply to any object, the last two only to a figure. The order of
            // the list matters, because the loop stops after two for the others.
            if (!figure && values.size() == 2) break;
            values.emplace_back(name, o.getPropertyValue(name));
        }
    }
    void restore(GraphicsBase& o) const {
        // The qualified call goes past an override in the derived class and writes straight into
        // the base, so no reaction of the object runs. Values that were empty or never set are
        // skipped, leaving the defaults in place.
        for (const auto& [name, v] : values)
            if (holdsElements(v)) o.GraphicsBase::setProperty(name, v);
    }
};

}  // namespace

// Without names the result is a struct of properties per object, with 'default' the schema's
// defaults for the object's type. With names, one object and one name give the bare value, and any
// other combination gives a cell with a row per object and a column per name.
void get(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (!isHandleValue(in[0])) msg::arg_error(notHandleArgument);
    std::vector<const GraphicsBase*> objects;
    // All handles are resolved first, so one closed object fails the whole call before a value is
    // read.
    for (const value_ptr& h : handleElements(in[0])) objects.push_back(&objectOf(h));
    // A call without a requested output may arrive with an empty list; the result needs a slot to
    // be stored in.
    if (out.empty()) out.resize(1);
    std::vector<std::string> names;
    bool defaults = false;
    if (in.size() == 2) {
        if (!toStringList(in[1], names))
            msg::arg_error("'propertyName' 值必须为字符向量元胞数组或字符串数组。");
        // The word counts as the request for defaults only when it stands alone. In a list with
        // other names it is looked up like an ordinary property.
        defaults = names.size() == 1 && equalsIgnoringCase(names[0], "default");
    }
    if (in.size() == 1 || defaults) {
        std::vector<std::shared_ptr<za_obj>> structs;
        for (const GraphicsBase* o : objects) {
            if (!defaults) {
                structs.push_back(structOf(o->properties.entries(), o, false));
                continue;
            }
            // The schema of the object's own type: the families of axes and components have none.
            PropertyMap table;
            PropertySchemaRegistry::instance().loadDefaults(o->typeName, table);
            structs.push_back(structOf(table.entries(), nullptr, true));
        }
        out[0] = structs.size() == 1 ? structs.front() : cellValue(1, static_cast<long>(structs.size()), std::move(structs));
        return;
    }
    std::vector<std::shared_ptr<za_obj>> values;
    values.reserve(objects.size() * names.size());
    for (const GraphicsBase* o : objects)
        for (const std::string& name : names) {
            std::shared_ptr<za_obj> v;
            // A name that one of the objects lacks fails the whole call, so there are no gaps in
            // the resulting cell.
            if (!o->getProperty(name, v)) throw std::invalid_argument(formatText2("对象 %1$s 不存在 %2$s 属性。", o->typeName, name));
            values.push_back(readable(std::move(v)));
        }
    if (objects.size() == 1 && names.size() == 1) {
        out[0] = values.front();
        return;
    }
    // Rows per object, columns per name: element (i, j) at j * m + i.
    const std::size_t m = objects.size(), n = names.size();
    // The values were collected object by object, but a cell is stored by columns. With two
    // objects and three names, object 0 and name 1 move from position 0 * 3 + 1 = 1 to 1 * 2 + 0 =
    // 2.
    std::vector<std::shared_ptr<za_obj>> ordered(m * n);
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j) ordered[j * m + i] = values[i * n + j];
    out[0] = cellValue(static_cast<long>(m), static_cast<long>(n), std::move(ordered));
}

// Copies the arguments into a vector, the form that setBody can also build for itself when it
// rewrites a struct as pairs.
void set(inputs_t& in, outputs_t& out) { setBody(std::vector<value_ptr>(in.begin(), in.end()), out); }

// Entry used by the builtin table. Inside a running graphics call set runs directly in that call's
// frame; otherwise it gets a frame of its own, the only place where the refresh of axes may be put
// off.
void setEntry(inputs_t& in, outputs_t& out) {
    if (graphicsCallDepth.load() > 0) {
        set(in, out);
        return;
    }
    runGraphicsBody(
        [&] {
            // Opened inside the body, so the flag is raised only while this set runs and not while
            // the frame is being entered or left.
            const RefreshMayWaitScope scope;
            set(in, out);
        },
        true);
}

// Puts objects back to their defaults, by family, while keeping placement. Each branch follows the
// same order: save the placement, load the defaults, repair what the defaults cannot know, and
// write the placement back. The follow-up work is then done once for the whole list.
void reset(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (!isHandleValue(in[0])) msg::arg_error("输入参数必须为绘图函数返回的元胞数组类型或内嵌的结构体类型。");
    HandleRegistry& registry = HandleRegistry::instance();
    Affected affected;
    for (const value_ptr& h : handleElements(in[0])) {
        GraphicsBase* object = registry.find(handleOfValue(*h));
        // A handle whose object is gone is passed over, unlike in get and set, where it is an
        // error.
        if (!object) continue;
        // A copy and not a reference, so the branches keep testing the family found before the
        // properties were loaded anew.
        const std::string family = object->className;
        if (family == "Object" || family == "Container") {
            // Must be taken before initProperties, which replaces the values to be kept.
            const SavedPlacement saved(*object, false);
            object->initProperties(object->typeName);
            // The defaults hold no family; the object's own stays.
            object->updateParentProperty();
            object->updateChildrenProperty();
            saved.restore(*object);
            // The text of a colorbar is placed differently from the Text defaults just loaded, so
            // its alignment and its rotation of 90 degrees are set again.
            if (object->typeName == "Text" && object->role == "Colorbar") {
                object->setProperty("VerticalAlignment", textValue("top"));
                object->setProperty("HorizontalAlignment", textValue("center"));
                object->setProperty("Rotation", std::make_shared<const za_obj>(90.0));
            }
            affected.changed.push_back(object);
            affected.collectAncestors(*object);
        } else if (family == "Axis") {
            const SavedPlacement saved(*object, false);
            auto* axes = dynamic_cast<Axis*>(object);
            // Axes load their defaults through their own onReset, not through initProperties as
            // the other families do here.
            if (axes) axes->onReset();
            saved.restore(*object);
            // Axes take their colours from the figure that holds them, so the defaults are
            // overwritten with the figure's colour order and colour map. Without a parent figure,
            // and for a HeatmapChart, the values left by onReset stay.
            if (Figure* f = registry.findFigure(object->parent); f && object->typeName != "HeatmapChart") {
                std::vector<std::vector<double>> rows;
                // One row of three components per colour, giving an n by 3 matrix.
                for (const auto& c : f->colorOrder) rows.push_back({c[0], c[1], c[2]});
                object->setProperty("ColorOrder", makeRowsMatrixValue(rows));
                const value_ptr map = f->getPropertyValue("Colormap");
                // An unset or empty colour map of the figure must not replace the one the axes
                // already have.
                if (holdsElements(map)) object->setProperty("Colormap", map);
            }
            affected.addAxes(object);
        } else if (family == "Figure") {
            auto* f = dynamic_cast<Figure*>(object);
            // Passing true also keeps WindowStyle and PaperUnits, so the window is not docked or
            // moved by the reset.
            const SavedPlacement saved(*object, true);
            object->initProperties("Figure");
            if (f) {
                f->initDefaults();
                // Number belongs to this figure and is not among the type's defaults, so it is
                // written again from f->number. Figures without a positive number, or with
                // NumberTitle not on, are left without it.
                if (f->number > 0 && equalsIgnoringCase(f->getStringProperty("NumberTitle"), "on"))
                    f->GraphicsBase::setProperty("Number", std::make_shared<const za_obj>(static_cast<double>(f->number)));
            }
            object->updateChildrenProperty();
            saved.restore(*object);
            affected.figures.push_back(object->handle);
            const value_ptr map = object->getPropertyValue("ColorMap");
            // Loops over a copy of the child list, so the loop stays valid even if setting a
            // property on a child alters the figure's own list.
            for (std::int32_t c : std::vector<std::int32_t>(object->children))
                if (GraphicsBase* child = registry.find(c); child && child->className == "Axis") {
                    if (map) child->setProperty("ColorMap", map);
                    // This records the figure's handle once more for each axes; finishUpdates
                    // reduces the repeats to one post.
                    affected.addAxes(child);
                }
        } else {
            throw std::invalid_argument(formatText("暂不支持 %s 对象的 reset 操作。", family));
        }
    }
    // The empty map tells the handlers of no particular changed name. putOff keeps its default of
    // false, so the axes are refreshed before reset returns.
    finishUpdates(affected, {});
}

}  // namespace zelv::graph
