// A toolbox plug-in overloading upper, built once per name (ZVX_PLUGIN_NAME, e.g. "Alpha"). It
// takes a text that starts with its own name in lower case, or the text "both", and answers
// "<name>: <text>"; anything else it declines, with a message and after storing an output.
// <name>_registrations() gives the results of the two registrations it made for upper.
#include <cctype>
#include <cstdint>
#include <string>

#include <zelvara/zvx/zvx.hpp>

namespace {

const std::string k_name = ZVX_PLUGIN_NAME;
int g_registrations[2] = {-1, -1};

std::string own_prefix()
{
    std::string p = k_name;
    for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return p;
}

void upper_gateway(int, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    if (nrhs != 1 || !zxIsChar(prhs[0])) zxReturnOverloadFailure();
    const std::string text = zelv::zxAsString(prhs[0]);
    if (text.rfind(own_prefix(), 0) != 0 && text != "both") {
        plhs[0] = zxCreateString("stored before declining");
        zxReturnOverloadFailureMsg((k_name + " declines").c_str());
    }
    plhs[0] = zxCreateString((k_name + ": " + text).c_str());
}

// Offered as a second overload of upper by the same plug-in: never used.
void second_gateway(int, zxArray* plhs[], int, const zxArray*[]) { plhs[0] = zxCreateString("second"); }

void registrations(int, zxArray* plhs[], int, const zxArray*[])
{
    plhs[0] = zxCreateDoubleMatrix(1, 2, 0);
    zxGetDoubles(plhs[0])[0] = g_registrations[0];
    zxGetDoubles(plhs[0])[1] = g_registrations[1];
}

struct function_entry {
    const char* name;
    zxGateway gateway;
    const char* help;
};

const std::string k_registrations = own_prefix() + "_registrations";
function_entry g_table[] = {{k_registrations.c_str(), &registrations, "registration results"}, {nullptr, nullptr, nullptr}};

}  // namespace

extern "C" {
function_entry* zxPluginFunctions() { return g_table; }
std::int32_t zxPluginInit(std::int32_t, void**)
{
    g_registrations[0] = zxOverloadFunction(k_name.c_str(), "upper", &upper_gateway);
    g_registrations[1] = zxOverloadFunction(k_name.c_str(), "upper", &second_gateway);
    return 0;
}
std::int32_t zxPluginFini() { return 0; }
}
