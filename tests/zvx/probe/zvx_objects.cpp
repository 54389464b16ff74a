// A test module for the object and function-handle functions, called from the language:
//   v = zvx_objects('get', a, i, name)          zxGetPropertyRO of element i (0-based), 'null' for none
//   b = zvx_objects('set', a, i, name, v)       zxSetProperty on a shared copy of a, which comes back
//   t = zvx_objects('isclass', a, name)         zxIsClass;  n = zvx_objects('classname', a)
//   t = zvx_objects('equal', a, b)              zxIsEqualHandle;  t = zvx_objects('valid', a)
//   zvx_objects('delete', a)                    zxDeleteHandle
//   c = zvx_objects('names', a, public, hidden) the property names (cell row)
//   n = zvx_objects('access', a, name, which)   zxGetPropertyAccess
//   s = zvx_objects('fhdata', f)                zxGetFunctionHandleData;  n = zvx_objects('fhtype', f)
#include <string>
#include <vector>

#include <zelvara/zvx/zvx.hpp>

namespace {

std::string text(const zxArray* a) { return zelv::zxAsString(a); }
std::int64_t index(const zxArray* a) { return static_cast<std::int64_t>(zxGetScalar(a)); }

}  // namespace

extern "C" void zvxFunction(int, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    if (nrhs < 2) zxErrMsgTxt("zvx_objects: command and value expected");
    const std::string command = text(prhs[0]);
    const zxArray* a = prhs[1];
    if (command == "get" && nrhs == 4) {
        const zxArray* v = zxGetPropertyRO(a, index(prhs[2]), text(prhs[3]).c_str());
        plhs[0] = v ? zxDuplicateArray(v) : zxCreateString("null");
    } else if (command == "set" && nrhs == 5) {
        zxArray* b = zxDuplicateArrayS(a);
        zxSetProperty(b, index(prhs[2]), text(prhs[3]).c_str(), prhs[4]);
        plhs[0] = b;
    } else if (command == "isclass" && nrhs == 3) {
        plhs[0] = zxCreateLogicalScalar(zxIsClass(a, text(prhs[2]).c_str()));
    } else if (command == "classname") {
        plhs[0] = zxCreateString(zxGetClassName(a));
    } else if (command == "equal" && nrhs == 3) {
        plhs[0] = zxCreateDoubleScalar(zxIsEqualHandle(a, prhs[2]) ? 1 : 0);
    } else if (command == "valid") {
        plhs[0] = zxCreateDoubleScalar(zxIsValidHandle(a) ? 1 : 0);
    } else if (command == "delete") {
        zxDeleteHandle(const_cast<zxArray*>(a));
        plhs[0] = zxCreateDoubleScalar(0);
    } else if (command == "names" && nrhs == 4) {
        const bool only_public = zxGetScalar(prhs[2]) != 0;
        const int hidden = static_cast<int>(zxGetScalar(prhs[3]));
        const std::int64_t n =
            only_public ? zxGetNumberOfPublicProperties(a, hidden) : zxGetNumberOfProperties(a, hidden);
        std::vector<const char*> names(n > 0 ? static_cast<std::size_t>(n) : 0);
        const std::int64_t got = only_public ? zxGetPublicPropertyNames(a, hidden, names.data(), n)
                                             : zxGetPropertyNames(a, hidden, names.data(), n);
        plhs[0] = zxCreateCellMatrix(1, got > 0 ? got : 0);
        for (std::int64_t k = 0; k < got; ++k) zxSetCell(plhs[0], k, zxCreateString(names[k]));
    } else if (command == "access" && nrhs == 4) {
        plhs[0] = zxCreateDoubleScalar(
            zxGetPropertyAccess(a, text(prhs[2]).c_str(), static_cast<int>(zxGetScalar(prhs[3]))));
    } else if (command == "fhdata") {
        const char* d = zxGetFunctionHandleData(a);
        plhs[0] = zxCreateString(d ? d : "null");
    } else if (command == "fhtype") {
        plhs[0] = zxCreateDoubleScalar(zxGetFunctionHandleType(a));
    } else {
        zxErrMsgTxt("zvx_objects: unknown command");
    }
}
