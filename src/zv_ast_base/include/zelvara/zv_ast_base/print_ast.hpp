#pragma once
// A syntax tree drawn sideways on standard output, for diagnostics.

#include <iosfwd>
#include <memory>
#include <string>

namespace zelv {

class ast;

// One level of line prefix; the chain runs from a node's level up to the root.
struct Trunk {
    std::shared_ptr<Trunk> prev;
    std::string str;
};

void showTrunks(const std::shared_ptr<Trunk>& t);
// Callers start with the root, a null trunk and false.
void printAst(const std::shared_ptr<ast>& node, std::shared_ptr<Trunk> prev = nullptr, bool above = false);

}  // namespace zelv
