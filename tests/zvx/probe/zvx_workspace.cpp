// A test module for the workspace and struct functions, called from the language:
//   status = zvx_workspace('add', name, value, mode)      zxAddVariable of a copy of value
//   status = zvx_workspace('rename', old, new, mode)      zxRenameVariable
//   zvx_workspace('remove', name)                         zxRemoveVariable
//   names = zvx_workspace('names')                        zxGetVariableNames, sorted into a cell row
//   v = zvx_workspace('field', s, i, name)                zxGetField of element i (0-based), 'null' for none
//   s = zvx_workspace('rows', s, rows)                    zxExtractStructRows (0-based rows), 'null' for none
#include <algorithm>
#include <string>
#include <vector>

#include <zelvara/zvx/zvx.hpp>

namespace {

std::string text(const zxArray* a) { return zelv::zxAsString(a); }

zxArray* or_null(zxArray* a) { return a ? a : zxCreateString("null"); }

}  // namespace

extern "C" void zvxFunction(int nlhs, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    (void)nlhs;
    if (nrhs < 1) zxErrMsgTxt("zvx_workspace: command missing");
    const std::string command = text(prhs[0]);
    if (command == "add" && nrhs == 4) {
        zxArray* v = zxDuplicateArray(prhs[2]);
        const int status = zxAddVariable(text(prhs[1]).c_str(), v, static_cast<int>(zxGetScalar(prhs[3])));
        if (status == 0) zxDestroyArray(v);
        plhs[0] = zxCreateDoubleScalar(status);
    } else if (command == "rename" && nrhs == 4) {
        plhs[0] = zxCreateDoubleScalar(
            zxRenameVariable(text(prhs[1]).c_str(), text(prhs[2]).c_str(), static_cast<int>(zxGetScalar(prhs[3]))));
    } else if (command == "remove" && nrhs == 2) {
        zxRemoveVariable(text(prhs[1]).c_str());
        plhs[0] = zxCreateDoubleScalar(0);
    } else if (command == "names") {
        const char** names = nullptr;
        int count = 0;
        zxGetVariableNames(&names, &count);
        std::vector<std::string> sorted(names, names + count);
        zxFreeVariableNames(names);
        std::sort(sorted.begin(), sorted.end());
        plhs[0] = zxCreateCellMatrix(1, count);
        for (int k = 0; k < count; ++k) zxSetCell(plhs[0], k, zxCreateString(sorted[k].c_str()));
    } else if (command == "field" && nrhs == 4) {
        const zxArray* v = zxGetField(prhs[1], static_cast<std::int64_t>(zxGetScalar(prhs[2])), text(prhs[3]).c_str());
        plhs[0] = or_null(v ? zxDuplicateArray(v) : nullptr);
    } else if (command == "rows" && nrhs == 3) {
        std::vector<std::int64_t> rows;
        const double* p = zxGetDoubles(prhs[2]);
        for (std::size_t k = 0; k < zxGetNumberOfElements(prhs[2]); ++k) rows.push_back(static_cast<std::int64_t>(p[k]));
        plhs[0] = or_null(zxExtractStructRows(prhs[1], rows.data(), static_cast<int>(rows.size())));
    } else {
        zxErrMsgTxt("zvx_workspace: unknown command");
    }
}
