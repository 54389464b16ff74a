// A test module that loads a toolbox plug-in by name: zvx_plugins(name) gives '' when it is
// loaded, else the loader's message.
#include <string>

#include <zelvara/zvx/zvx.hpp>

extern "C" void zvxFunction(int, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    if (nrhs != 1) zxErrMsgTxt("zvx_plugins: one plug-in name expected");
    const std::string name = zelv::zxAsString(prhs[0]);
    const auto* message = static_cast<const std::string*>(zxF2KQuery("load_plugin", const_cast<char*>(name.c_str())));
    plhs[0] = zxCreateString(message ? message->c_str() : "no answer");
}
