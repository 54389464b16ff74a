// csvread: a comma-separated file of numbers as a double matrix.
#include <cstdlib>
#include <sstream>

#include <zelvara/zv_core/matrix.hpp>

#include "csv_reader.hpp"
#include "file_io_builtins.hpp"

namespace zelv::fs {

extern const char* const csvread_help;

namespace {

// The decimal number at the start of a field, as stream extraction reads it; 0 when none.
bool leading_number(const std::string& field, double& value) {
    std::istringstream in(field);
    in >> value;
    if (in.fail()) {
        value = 0;
        return false;
    }
    return true;
}

// Every field of the row is one whole number.
bool all_numbers(const std::vector<std::string>& row) {
    for (const auto& f : row) {
        std::istringstream in(f);
        double v;
        in >> v;
        if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
    }
    return !row.empty();
}

}  // namespace

void builtin_csvread(inputs_t& in, outputs_t& out) {
    if (in.size() != 1 || out.size() != 1) throw std::invalid_argument(tr(csvread_help));
    std::string name;
    try {
        name = in[0]->as_string();
    } catch (const std::invalid_argument&) {
        arg_error("第一个参数不能转化为文件名字符串");
    }
    CsvReader reader(name, ',', 1);
    auto rows = reader.rows();
    // A first row of numbers is data, not labels.
    if (all_numbers(reader.labels())) rows.insert(rows.begin(), reader.labels());
    const long r = static_cast<long>(rows.size());
    const long c = r == 0 ? 0 : static_cast<long>(rows.front().size());
    auto* m = new matrix<double>(r, c);
    for (long i = 0; i < r; ++i)
        for (long j = 0; j < c && j < static_cast<long>(rows[i].size()); ++j) leading_number(rows[i][j], (*m)(i, j));
    out[0] = std::make_shared<za_obj>(ZA_DOUBLE, m);
}

}  // namespace zelv::fs
