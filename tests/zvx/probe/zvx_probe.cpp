// A test module that drives the extension interface from the language:
//   [status, value] = zvx_probe('call', name, x)    zxCallZelvara with one input
//   [status, value] = zvx_probe('callf', f, x)      zxCallZelvaraF
//   status = zvx_probe('eval', text)                zxEvalString
//   [status, value] = zvx_probe('evalin', ws, text) zxEvalIn
//   n = zvx_probe('printf')                         zxPrintf of "abc=007\n"
//   y = zvx_probe('scribble', x)                    writes into its input through RW
//   y = zvx_probe('void')                           returns a void value
//   n = zvx_probe('nlhs')                           the number of outputs it was asked for
//   y = zvx_probe('quiet')                          1, given only when an output is asked for
#include <cstring>
#include <string>

#include <zelvara/zvx/zvx.hpp>

namespace {

// Stands for "not written" in an output slot.
char g_mark;
zxArray* const k_untouched = reinterpret_cast<zxArray*>(&g_mark);

void store_result(int status, zxArray* value, int nlhs, zxArray* plhs[])
{
    plhs[0] = zxCreateDoubleScalar(status);
    if (nlhs < 2) {
        if (value && value != k_untouched) zxDestroyArray(value);
        return;
    }
    if (value == k_untouched)
        plhs[1] = zxCreateString("untouched");
    else
        plhs[1] = value ? value : zxCreateString("null");
}

}  // namespace

extern "C" void zvxFunction(int nlhs, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    if (nrhs < 1) zxErrMsgTxt("zvx_probe: command missing");
    const std::string command = zelv::zxAsString(prhs[0]);
    if ((command == "call" || command == "callf") && nrhs == 3) {
        zxArray* out[1] = {k_untouched};
        const zxArray* in[1] = {prhs[2]};
        const int status = command == "call" ? zxCallZelvara(1, out, 1, in, zelv::zxAsString(prhs[1]).c_str())
                                             : zxCallZelvaraF(1, out, 1, in, prhs[1]);
        store_result(status, out[0], nlhs, plhs);
    } else if (command == "eval" && nrhs == 2) {
        plhs[0] = zxCreateDoubleScalar(zxEvalString(zelv::zxAsString(prhs[1]).c_str()));
    } else if (command == "evalin" && nrhs == 3) {
        zxArray* result = k_untouched;
        const int status =
            zxEvalIn(zelv::zxAsString(prhs[1]).c_str(), zelv::zxAsString(prhs[2]).c_str(), &result);
        store_result(status, result, nlhs, plhs);
    } else if (command == "printf") {
        plhs[0] = zxCreateDoubleScalar(zxPrintf("%s=%03d\n", "abc", 7));
    } else if (command == "scribble" && nrhs == 2) {
        zxArray* in = const_cast<zxArray*>(prhs[1]);
        if (double* p = zxGetDoublesRW(in)) p[0] = -1;
        if (char* p = zxGetCharsRW(in)) p[0] = '#';
        zxSetString(in, 0, "changed");
        if (zxIsCell(in) && zxGetNumberOfElements(in) > 0)
            if (double* p = zxGetDoublesRW(zxGetCellRW(in, 0))) p[0] = -1;
        plhs[0] = zxDuplicateArrayS(in);
    } else if (command == "void") {
        plhs[0] = zxCreateVoid(0);
    } else if (command == "nlhs") {
        plhs[0] = zxCreateDoubleScalar(nlhs);
    } else if (command == "quiet") {
        if (nlhs > 0) plhs[0] = zxCreateDoubleScalar(1);
    } else {
        zxErrMsgTxt("zvx_probe: unknown command");
    }
}
