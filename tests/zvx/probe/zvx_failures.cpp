// A test module that fails in the ways a module may:
//   zvx_failures('throw', kind)    throws what is no std::exception: 'int', 'string' or 'chars'
//   zvx_failures('exit', status)   prints a line and ends the process with std::exit(status)
//   status = zvx_failures('eval', text)   zxEvalString of text
#include <cstdlib>
#include <string>

#include <zelvara/zvx/zvx.hpp>

extern "C" void zvxFunction(int, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    if (nrhs != 2) zxErrMsgTxt("zvx_failures: a command and its argument expected");
    const std::string command = zelv::zxAsString(prhs[0]);
    if (command == "throw") {
        const std::string kind = zelv::zxAsString(prhs[1]);
        if (kind == "int") throw 42;
        if (kind == "string") throw std::string("a thrown string");
        if (kind == "chars") throw "thrown characters";
    } else if (command == "exit") {
        zxPrintf("the module ends the process\n");
        std::exit(static_cast<int>(zxGetScalar(prhs[1])));
    } else if (command == "eval") {
        plhs[0] = zxCreateDoubleScalar(zxEvalString(zelv::zxAsString(prhs[1]).c_str()));
        return;
    }
    zxErrMsgTxt("zvx_failures: unknown command");
}
