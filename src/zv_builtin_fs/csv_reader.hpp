#pragma once
// A delimited text file read into rows of trimmed text fields.
#include <istream>
#include <string>
#include <vector>

namespace zelv::fs {

class CsvReader {
public:
    // Reads the whole file; labelMode 1 moves the first row into labels. Throws
    // std::runtime_error with the reader's messages.
    CsvReader(const std::string& path, int delimiter, int labelMode);

    const std::vector<std::vector<std::string>>& rows() const { return rows_; }
    const std::vector<std::string>& labels() const { return labels_; }
    std::vector<std::vector<std::string>>& rows() { return rows_; }
    // The file line (from 1, blank lines counted) each row came from, in row order.
    const std::vector<long>& lines() const { return lines_; }

private:
    // Appends the records of the stream; -1 after reporting an unmatched quote. any_line is set
    // when the stream holds a line that is not empty.
    int parseFile(std::istream& in, int delimiter, bool& any_line);

    std::vector<std::vector<std::string>> rows_;
    std::vector<long> lines_;
    std::string path_;
    std::vector<std::string> labels_;
    int labelMode_;
};

}  // namespace zelv::fs
