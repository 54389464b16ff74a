#pragma once
// Every node class of the syntax tree, for users that build or walk whole trees.

#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_ast_base/ast2str.hpp>
#include <zelvara/zv_ast_base/eval_node.hpp>
#include <zelvara/zv_ast_base/location.hpp>
#include <zelvara/zv_ast_base/multiple_func_call.hpp>
#include <zelvara/zv_ast_base/node_type.hpp>
#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/print_ast.hpp>
#include <zelvara/zv_ast_base/symasgn.hpp>
#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_ast_base/text_node.hpp>
