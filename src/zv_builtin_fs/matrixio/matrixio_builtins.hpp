#pragma once
// readmatrix and writematrix, and the workbook half of readmatrix.
#include "matrix_io.hpp"

namespace zelv {

// Reads one sheet of a workbook into result; sheet_name receives the chosen sheet's name (.xlsx).
void read_matrix_from_excel(std::shared_ptr<za_obj>& result, DataFileType type, const std::string& file,
                            std::string& sheet_name, std::int64_t sheet_number, std::int64_t header_lines,
                            std::int64_t expected_variables, int output_type, const RangeSpec& range);

namespace fs {

RangeSpec parse_range_option(const za_obj& value);

void builtin_readmatrix(inputs_t& in, outputs_t& out);
void builtin_writematrix(inputs_t& in, outputs_t& out);

}  // namespace fs

}  // namespace zelv
