#pragma once
// readtable and readtimetable: their option records and the importers per file kind.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "../fs_message.hpp"
#include "../matrixio/matrix_io.hpp"
#include "table_import.hpp"

namespace zelv {

// Options of readtable. read_variable_names: 0 decide from the data, 1 yes, -1 no.
struct ReadTableNameValue {
    virtual ~ReadTableNameValue() = default;
    bool read_row_names = false;
    bool text_as_string = false;
    std::int32_t read_variable_names = 0;
    // First row, first column, last row, last column, 0-based; open_end: to the end.
    std::uint32_t range[4] = {0, 0, open_end, open_end};
};

struct TextReadTableNameValue : ReadTableNameValue {
    std::vector<std::string> delimiters;
};

struct ExcelReadTableNameValue : ReadTableNameValue {
    std::variant<std::int32_t, std::string> sheet = std::int32_t{1};
};

// Options of readtimetable and the timetable read.
struct ReadTimeTableFileInfo {
    int file_type = 3;  // 0 .xls, 1 .xlsx, 2 text, 3 not yet known
    std::uint32_t range[4] = {0, 0, open_end, open_end};
    std::string text_type = "char";
    std::int32_t read_variable_names = 0;
    std::vector<std::string> delimiters;
    std::string sheet_name;
    std::int32_t sheet_index = 1;
    bool row_times_from_options = false;
    std::shared_ptr<const za_obj> row_times;
    std::shared_ptr<za_obj> result;
};

std::shared_ptr<za_obj> readtable_text_impl(const std::string& file, TextReadTableNameValue& opt);
void readtimetable_text_impl(const std::string& file, ReadTimeTableFileInfo& info);
std::shared_ptr<za_obj> readtable_sheet_impl(const std::string& file, DataFileType type, ExcelReadTableNameValue& opt);
void readtimetable_sheet_impl(const std::string& file, DataFileType type, ReadTimeTableFileInfo& info);

namespace fs {

void builtin_readtable(inputs_t& in, outputs_t& out);
void builtin_readtimetable(inputs_t& in, outputs_t& out);
void builtin_writetable(inputs_t& in, outputs_t& out);

}  // namespace fs

}  // namespace zelv
