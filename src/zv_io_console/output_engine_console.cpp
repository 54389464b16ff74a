// The terminal front-end's output engine: banner and version, then the kernel's text and the end
// of each command (which advances the command number outside the debugger).
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include <zelvara/zv_worker/query_registry.hpp>

#include <zelvara/zv_io_common/frontend_registry.hpp>
#include <zelvara/zv_io_common/output_engine.hpp>

namespace zelv {

using namespace io_frontend;

namespace {
const std::string rule(67, '-');
}

class OutputEngineConsole : public OutputEngineBase {
public:
    const std::string& banner_text() override {
        static const std::string text = io_gettext(
            "\n"
            "-------------------------------------------------------------------\n"
            "       Zelvara 数值无界        Zelvara, numbers without borders.\n"
            "\n"
            "* 主创人：Zelvara 开发团队\n"
            "\n"
            "* Zelvara 项目 荣誉出品\n"
            "\n"
            "* 感谢所有参与开发的同事和支持开发工作的个人和机构！\n"
            "\n"
            "                  献给每一位热爱计算、探索未知的人。\n"
            "\n"
            "请使用 help 命令开启您的旅程 ... ...\n"
            "-------------------------------------------------------------------");
        return text;
    }

    void run() override {
        bind_io_text_domain("zelv_io");
        if (get_state_quit()) return;

        std::cout << banner_text() << std::endl;
        std::string version;
        F2KQueryInplace("version", nullptr, &version);
        std::cout << "  " << io_gettext("版本信息：") << (version.empty() ? "---" : version) << std::endl;
        std::cout << rule << std::endl;

        std::uint16_t port = 0;
        F2KQueryInplace("start_http_server", nullptr, &port);
        if (port != 0) {
            std::printf(io_gettext("若要查看图形化帮助文档，请使用浏览器访问 http://localhost:%hu/homepage.html\n"), port);
            std::puts(rule.c_str());
            std::fflush(stdout);
        }

        while (!get_state_quit()) {
            // Read before the flags: a change after this point ends the wait below at once.
            const unsigned seen = state_change_count();
            drain_all();
            if (get_state_quit()) break;
            // A running command's text is shown as it comes; a kernel waiting for input wrote
            // its last text before the change of state that ends this wait, so an idle prompt
            // wakes this thread once a second.
            if (!get_state_out()) wait_state_change(seen, get_state_in() ? 50 : 1000);
            if (!get_state_out()) continue;
            // The command's last text, written just before it raised state_out.
            drain_all();
            if (const auto* pending = static_cast<const std::string*>(F2KQuery("output", nullptr))) {
                std::printf("%s", pending->c_str());
                std::fflush(stdout);
            }
            if (query_int("debug_mode") == 0) increase_state_no();
            set_state_out(0);
        }
        drain_all();
        F2KQuery("stop_http_server", nullptr);
    }
};

OutputEngineBase& output_engine() {
    static OutputEngineConsole engine;
    return engine;
}

}  // namespace zelv
