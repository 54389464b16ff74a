#pragma once
// The workbook readers behind xlsread and the trimming of empty borders.
#include <cstdint>
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../fs_message.hpp"

namespace zelv {

void xlsread_xlsx_impl(const std::string& file, std::string& sheet_name, std::int64_t sheet_index,
                       std::vector<std::string>& range, fs::outputs_t& out);
void xlsread_xls_impl(const std::string& file, std::string& sheet_name, std::int64_t sheet_index,
                      fs::outputs_t& out);

// Cuts rows and columns without a number (NaN) off every side.
void trim_nan_border(matrix<double>& m);
// Cuts rows and columns of empty cells (numeric, char, logical or string arrays without an
// element) off every side.
void trim_empty_border(cell_array& c);

}  // namespace zelv
