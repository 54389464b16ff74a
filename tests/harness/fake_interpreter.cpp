// A stand-in interpreter for testing the language-test runner: with "-m FILE" it prints the text
// after "disp " lines to standard output, the text after "error " lines to standard error and
// stops with status 1 there.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "-m") != 0) {
        std::cerr << "usage: fake_interpreter -m FILE\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in) {
        std::cerr << "cannot open " << argv[2] << "\n";
        return 2;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("disp ", 0) == 0) {
            std::cout << line.substr(5) << std::endl;
        } else if (line.rfind("error ", 0) == 0) {
            std::cerr << line.substr(6) << std::endl;
            return 1;
        }
    }
    return 0;
}
