// plot for graph values: the call goes on, whole, to the drawing function graphtheory.plot.
#include <libintl.h>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/overload_check_failure.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include "model/graph_model.hpp"
#include "registration/gt_entries.hpp"

namespace zelv::graphtheory {

namespace {

// The emptiness test comes before in[0] is read. On a mismatch, declines_quietly may end the call
// with out untouched; only otherwise is a message chosen.
void graph_plot(inputs& in, outputs& out) {
    if (in.empty() || !graph_in(*in[0])) {
        if (declines_quietly(&in)) return;
        if (in.empty()) return_overload_check_fail_msg(dgettext("zelv_builtin", "输入参数过少。"));
        return_overload_check_fail_msg(dgettext("zelv_builtin", "第一个参数必须是有向图或无向图。"));
    }
    inputs call;
    call.reserve(in.size() + 1);
    // feval here takes the function's name as the first entry, hence the one extra slot:
    // plot(G,'Layout','circle') goes on as four entries, the name and then the three inputs in
    // order.
    call.push_back(std::make_shared<za_obj>("graphtheory.plot"));
    call.insert(call.end(), in.begin(), in.end());
    feval(call, out);
}

const char* const plot_help =
    "\nplot 绘制图的节点和边。\n"
    "\n"
    "    plot(G) 绘制图或有向图 G 的节点和边。\n"
    "\n"
    "    plot(G,LineSpec) 设置线型、标记符号和颜色。例如，plot(G,'-or') 使用红色圆圈表示节点，使用红线表示边。\n"
    "\n"
    "    plot(___,Name,Value) 使用一个或多个名称-值对组参数指定其他属性。例如，plot(G,'Layout','circle')。\n"
    "\n"
    "    H = plot(___) 返回 GraphPlot 对象 H，可使用 setgraphplotprop 修改绘图的属性。\n";

class plot_registrar {
public:
    plot_registrar() {
        register_overload_function("plot", "graphtheory", graph_plot);
        // Held in a member, the translated text lives until the destructor body has taken the help
        // entry out.
        help_ = dgettext("zelv_builtin", plot_help);
        register_help("graphtheory::plot", help_);
    }
    ~plot_registrar() {
        if (builtin_tables_kept_to_exit()) return;
        unregister_help("graphtheory::plot");
        unregister_overload_function("plot", "graphtheory");
    }

private:
    std::string help_;
};

// Constructing this object at static initialization is what registers plot; no other code in the
// file calls the registration.
const plot_registrar registrar;

}  // namespace

}  // namespace zelv::graphtheory
