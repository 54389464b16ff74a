/*
 * Reads a delimited text file into rows of trimmed fields, all within the constructor. parseFile
 * takes one line at a time and appends to rows_ and lines_ together, so that equal indexes in both
 * mean the same record. The constructor then turns parse failures into exceptions and picks the
 * labels, removing the label row from both vectors when asked.
 */
#include "csv_reader.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "format_text.hpp"
#include "fs_message.hpp"

namespace zelv::fs {

namespace {

bool is_trim_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && is_trim_space(s[b])) ++b;
    while (e > b && is_trim_space(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Prints the line with a marker under the opening quote. The position is a byte offset from 0 in
// the trimmed line, so leading blanks of the file's line are not counted.
void report_unmatched_quote(const std::string& line, std::size_t at) {
    const std::string pad(at, ' ');
    std::string text = formatText(tr("正在处理下一行 %s 的时候"), line.c_str()) + "\n" + pad + "^\n" + pad + "|\n";
    char tail[256];
    std::snprintf(tail, sizeof tail, tr("左边\"的位置是 %d 没有找到配对的\""), static_cast<int>(at));
    text += tail;
    text += "\n";
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

CsvReader::CsvReader(const std::string& path, int delimiter, int labelMode)
    : path_(path), labelMode_(labelMode) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(formatText(tr("打开文件失败 %s"), path.c_str()));
    bool any_line = false;
    if (parseFile(in, delimiter, any_line) < 0) throw std::runtime_error(tr("读取csv数据出错，注意检查双引号配对"));
    // A quote error needs a line, so a file of empty lines always gets here.
    if (!any_line) throw std::runtime_error(formatText(tr("文件都是空白，无法找到数据标签 %s"), path.c_str()));
    // The first row is copied into labels_ in either mode; mode 1 also removes it from the data. A
    // file of blanks alone passes the check above yet has no rows, hence the tests for empty.
    if (!rows_.empty()) labels_ = rows_.front();
    if (labelMode_ == 1 && !rows_.empty()) {
        rows_.erase(rows_.begin());
        lines_.erase(lines_.begin());
    }
}

int CsvReader::parseFile(std::istream& in, int delimiter, bool& any_line) {
    std::string raw;
    long line_number = 0;
    while (std::getline(in, raw)) {
        ++line_number;
        if (!raw.empty()) any_line = true;
        const std::string line = trimmed(raw);
        // Blank lines make no row, but they were counted in line_number.
        if (line.empty()) continue;
        std::vector<std::string> record;
        std::string field;
        for (std::size_t i = 0; i <= line.size(); ++i) {
            // Only the line's end ends the record: a NUL, CR or 0xFF inside it is field text.
            if (i == line.size()) {
                record.push_back(trimmed(field));
                rows_.push_back(std::move(record));
                lines_.push_back(line_number);
                break;
            }
            const unsigned char c = static_cast<unsigned char>(line[i]);
            // Quotes may open anywhere in a field, and delimiters inside them are plain text. For
            // "a""b",c the doubled quote adds one quote character, the next single one closes, and
            // the field is a"b. The closing quote must be on the same line.
            if (c == '"') {
                const std::size_t open = i;
                bool closed = false;
                for (++i; i < line.size(); ++i) {
                    if (line[i] != '"') {
                        field.push_back(line[i]);
                    } else if (i + 1 < line.size() && line[i + 1] == '"') {
                        field.push_back('"');
                        ++i;
                    } else {
                        closed = true;
                        break;
                    }
                }
                if (!closed) {
                    report_unmatched_quote(line, open);
                    return -1;
                }
            } else if (static_cast<int>(c) == delimiter) {
                record.push_back(trimmed(field));
                field.clear();
            } else {
                field.push_back(static_cast<char>(c));
            }
        }
    }
    return 0;
}

}  // namespace zelv::fs
