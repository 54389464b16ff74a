// Builtins of the array library: one table of name, function and help text. Shared builtins
// are registered under their name and under "builtin::" + name; internal ones under their name.

#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "categorical/categorical_builtins.hpp"
#include "cells/cells.hpp"
#include "cells/per_element.hpp"
#include "concat/concat.hpp"
#include "convert/convert.hpp"
#include "shape/shape_builtins.hpp"
#include "index/block.hpp"
#include "index/brace.hpp"
#include "index/subscript_convert.hpp"
#include "index/struct_assign.hpp"
#include "intersect/intersect.hpp"
#include "ismember/ismember.hpp"
#include "missing/missing.hpp"
#include "numtext/numtext.hpp"
#include "setdiff/setdiff.hpp"
#include "sort/sort.hpp"
#include "sort/sortrows.hpp"
#include "union/set_combine.hpp"
#include "unique/unique.hpp"
#include "sparse/sparse_builtins.hpp"
#include "structs/structs.hpp"
#include "text/text.hpp"

namespace zelv::internal {

namespace {

// Collects the array library's builtins in one constant table and passes that table to a registrar
// object with static storage, so registration happens during start-up and no function here has to
// be called. The functions, and the help texts other than the two for subscripting, are declared
// by the included headers; a row only ties a name to an address, a text and a scope. The help text
// comes first, then the table that points to it, then the registrar that reads the table, and this
// order has to stay. The text below belongs to the "block" row and covers reading, assigning and
// deleting with round brackets.
const char* const k_block_help =
    "\n"
    "block 获取或修改矩阵的子块（内部函数，用户不必使用）。\n"
    "\n"
    "    B = A(exp)\n"
    "        exp为[i1,..,im]，获取A的子块，其元素分别为A的第 i1,...,im 个元素\n"
    "        exp为:, 把A转化为列向量\n"
    "        exp为end, 返回A最后一个元素\n"
    "\n"
    "    B = A(exp1,exp2)\n"
    "        exp1为[i1,..,im]，exp2为[j1,...,jn]\n"
    "            获取 A 的子块，其元素为由 i1,...,im 行和 j1,...,jn 列的交叉元素\n"
    "        exp1为[i1,..,im]，exp2为冒号\n"
    "            获取A的子块，其元素为A的第 i1,...,im 行元素\n"
    "        exp1为冒号，exp2为[j1,...,jn]\n"
    "            获取A的子块，其元素为A的第j1,...,jn列元素\n"
    "        exp1为end，exp2为[j1,...,jn]\n"
    "            获取A的子块，其元素为A最后一行的第 j1,...,jn 列元素\n"
    "        exp1为end, exp2为end\n"
    "            获取A的最后一个元素\n"
    "\n"
    "    B = A(exp1,exp2,...,expn)，高维数组的读取\n"
    "\n"
    "    A(exp) = B\n"
    "    A(exp1,exp2) = B\n"
    "    把矩阵A的子块修改为B的值， B可以为标量，也可以为矩阵。\n"
    "\n"
    "    A(exp1,exp2,...,expn) = B\n"
    "\n"
    "    A(exp) = []\n"
    "    exp 为冒号时，清空 A。\n"
    "    exp 不为冒号时，删除A的 exp 索引位置的元素，并把 A 转换为行向量或列向量。\n"
    "\n"
    "    A(exp1,:,:,...) = []\n"
    "    A(:,exp2,:,...) = []\n"
    "    删除A的exp1行或删除A的exp2列。空赋值只能具有一个非冒号索引。\n"
    "\n"
    " 示例：\n"
    "      B = A([2,3], [2,4,6])\n"
    "      A([2 3], [2 4 6]) = 1\n"
    "      C = A(:,[1 2])\n"
    "      A([2 1],:) = C\n"
    "      A(1,:)=[]\n";

// One text serves two rows, brace_get and brace_set, so it has to explain both reading with {} and
// assigning through it; a change made for one shows up in the help of the other. The rows
// brace_get_lhs and brace_get_ref are internal and carry a null help pointer instead of this text.
// The literal is one long string whose line breaks are the \n escapes inside it, so a line added
// to the help needs its own \n, just as in the block text above, where adjacent literals are
// joined without any separator.
const char* const k_brace_help =
    "\n{} 花括号取下标。通常用于取出元胞数组的元素。\n\n    {} 用于元胞数组的元素访问，例如：\n    C{3} 表示读取 C 的第 3 个元素\n    C{1,2} 表示读取 C 的第 1 行第 2 列的元素\n    C{:} 表示将 C 的所有元素展开成一个列表，通常用于变长参数转发。\n\n    当和赋值符号 = 共同使用时，{} 可以对相应位置的元素进行修改。例如：\n    C{3} = 1 表示将第 3 个元素赋值为 1\n    C{1,2} 表示将第 1 行第 2 列的元素赋值为 1\n    特别地，当下标超出索引维数时，会对 C 进行行列扩充然后再进行访问。\n";

// Every row names its scope.
using visibility = builtin_scope;

// Fields stand in the order name, function, help, scope, and a null help pointer marks a row
// without text. Two names may share a function: "subsind" and "subsindex" both point to subsindex,
// and the second alone carries the help. The categorical rows come from a list macro that applies
// ZV_CATEGORICAL_ROW to its names: an entry foo becomes {"foo", &builtin_foo, k_foo_help,
// visibility::shared}, with its comma, so the list entry must match the function and help symbols
// letter for letter. Help pointers defined in other sources, such as k_setdiff_help, are set to
// literals before dynamic initialization, so the table can read them.
const builtin_row k_builtins[] = {
    {"block", &block, k_block_help, visibility::shared},
    {"struct_set_merge", &struct_set_merge, nullptr, visibility::internal},
    {"brace_get", &brace_get, k_brace_help, visibility::shared},
    {"brace_set", &brace_set, k_brace_help, visibility::shared},
    {"brace_get_lhs", &brace_get_lhs, nullptr, visibility::internal},
    {"brace_get_ref", &brace_get_ref, nullptr, visibility::internal},
    {"ind2sub", &ind2sub, k_ind2sub_help, visibility::shared},
    {"sub2ind", &sub2ind, k_sub2ind_help, visibility::shared},
    {"subsindex", &subsindex, k_subsindex_help, visibility::shared},
    {"subsind", &subsindex, nullptr, visibility::shared},
    {"horzcat", &horzcat, k_horzcat_help, visibility::shared},
    {"vertcat", &vertcat, k_vertcat_help, visibility::shared},
    {"cat", &cat, k_cat_help, visibility::shared},
    {"blkdiag", &blkdiag, k_blkdiag_help, visibility::shared},
    {"circshift", &circshift, k_circshift_help, visibility::shared},
    {"colon", &colon, k_colon_help, visibility::shared},
    {"int8", &builtin_int8, k_int8_help, visibility::shared},
    {"int16", &builtin_int16, k_int16_help, visibility::shared},
    {"int32", &builtin_int32, k_int32_help, visibility::shared},
    {"int64", &builtin_int64, k_int64_help, visibility::shared},
    {"uint8", &builtin_uint8, k_uint8_help, visibility::shared},
    {"uint16", &builtin_uint16, k_uint16_help, visibility::shared},
    {"uint32", &builtin_uint32, k_uint32_help, visibility::shared},
    {"uint64", &builtin_uint64, k_uint64_help, visibility::shared},
    {"single", &builtin_single, k_single_help, visibility::shared},
    {"double", &builtin_double, k_double_help, visibility::shared},
    {"cast", &builtin_cast, k_cast_help, visibility::shared},
    {"typecast", &builtin_typecast, k_typecast_help, visibility::shared},
    {"swapbytes", &builtin_swapbytes, k_swapbytes_help, visibility::shared},
    {"ismissing", &builtin_ismissing, k_ismissing_help, visibility::shared},
#define ZV_CATEGORICAL_ROW(name) {#name, &builtin_##name, k_##name##_help, visibility::shared},
    ZV_CATEGORICAL_BUILTINS(ZV_CATEGORICAL_ROW)
#undef ZV_CATEGORICAL_ROW
    {"full", &builtin_full, k_full_help, visibility::shared},
    {"func2str", &builtin_func2str, k_func2str_help, visibility::shared},
    {"superiorfloat", &builtin_superiorfloat, k_superiorfloat_help, visibility::shared},
    {"underlyingType", &builtin_underlyingType, k_underlyingType_help, visibility::shared},
    {"isUnderlyingType", &builtin_isUnderlyingType, k_isUnderlyingType_help, visibility::shared},
    {"size", &builtin_size, k_size_help, visibility::shared},
    {"numel", &builtin_numel, k_numel_help, visibility::shared},
    {"ndims", &builtin_ndims, k_ndims_help, visibility::shared},
    {"length", &builtin_length, k_length_help, visibility::shared},
    {"reshape", &builtin_reshape, k_reshape_help, visibility::shared},
    {"squeeze", &builtin_squeeze, k_squeeze_help, visibility::shared},
    {"permute", &builtin_permute, k_permute_help, visibility::shared},
    {"ipermute", &builtin_ipermute, k_ipermute_help, visibility::shared},
    {"shiftdim", &builtin_shiftdim, k_shiftdim_help, visibility::shared},
    {"repmat", &builtin_repmat, k_repmat_help, visibility::shared},
    {"repelem", &builtin_repelem, k_repelem_help, visibility::shared},
    {"flip", &builtin_flip, k_flip_help, visibility::shared},
    {"fliplr", &builtin_fliplr, k_fliplr_help, visibility::shared},
    {"flipud", &builtin_flipud, k_flipud_help, visibility::shared},
    {"rot90", &builtin_rot90, k_rot90_help, visibility::shared},
    {"meshgrid", &builtin_meshgrid, k_meshgrid_help, visibility::shared},
    {"linspace", &builtin_linspace, k_linspace_help, visibility::shared},
    {"logspace", &builtin_logspace, k_logspace_help, visibility::shared},
    {"magic", &builtin_magic, k_magic_help, visibility::shared},
    {"sort", &builtin_sort, k_sort_help, visibility::shared},
    {"sortrows", &builtin_sortrows, k_sortrows_help, visibility::shared},
    {"issorted", &builtin_issorted, k_issorted_help, visibility::shared},
    {"issortedrows", &builtin_issortedrows, k_issortedrows_help, visibility::shared},
    {"unique", &builtin_unique, k_unique_help, visibility::shared},
    {"uniquetol", &builtin_uniquetol, k_uniquetol_help, visibility::shared},
    {"setdiff", &builtin_setdiff, k_setdiff_help, visibility::shared},
    {"intersect", &builtin_intersect, k_intersect_help, visibility::shared},
    {"union", &builtin_union, k_union_help, visibility::shared},
    {"setxor", &builtin_setxor, k_setxor_help, visibility::shared},
    {"ismember", &builtin_ismember, k_ismember_help, visibility::shared},
    {"ismembertol", &builtin_ismembertol, k_ismembertol_help, visibility::shared},
    {"sparse", &builtin_sparse, k_sparse_help, visibility::shared},
    {"nnz", &builtin_nnz, k_nnz_help, visibility::shared},
    {"nonzeros", &builtin_nonzeros, k_nonzeros_help, visibility::shared},
    {"getNNZcounts", &builtin_getNNZcounts, k_getNNZcounts_help, visibility::shared},
    {"constrImpliedBoundaries", &builtin_constrImpliedBoundaries, k_constrImpliedBoundaries_help, visibility::shared},
    {"spalloc", &builtin_spalloc, k_spalloc_help, visibility::shared},
    {"spones", &builtin_spones, k_spones_help, visibility::shared},
    {"cell", &builtin_cell, k_cell_help, visibility::shared},
    {"mkcell_1n", &builtin_mkcell_1n, nullptr, visibility::shared},
    {"cell_vcat_copy", &builtin_cell_vcat_copy, nullptr, visibility::shared},
    {"cell_vcat_non_copy", &builtin_cell_vcat_non_copy, nullptr, visibility::shared},
    {"cell2mat", &builtin_cell2mat, k_cell2mat_help, visibility::shared},
    {"cell2struct", &builtin_cell2struct, k_cell2struct_help, visibility::shared},
    {"namedargs2cell", &builtin_namedargs2cell, k_namedargs2cell_help, visibility::shared},
    {"newline", &builtin_newline, k_newline_help, visibility::shared},
    {"cellfun", &builtin_cellfun, k_cellfun_help, visibility::shared},
    {"arrayfun", &builtin_arrayfun, k_arrayfun_help, visibility::shared},
    {"structfun", &builtin_structfun, k_structfun_help, visibility::shared},
    {"struct2cell", &builtin_struct2cell, k_struct2cell_help, visibility::shared},
    {"celldisp", &builtin_celldisp, k_celldisp_help, visibility::shared},
    {"num2cell", &builtin_num2cell, k_num2cell_help, visibility::shared},
    {"mat2cell", &builtin_mat2cell, k_mat2cell_help, visibility::shared},
    {"struct", &builtin_struct, k_struct_help, visibility::shared},
    {"setfield", &builtin_setfield, k_setfield_help, visibility::shared},
    {"setfield_inplace", &builtin_setfield_inplace, nullptr, visibility::shared},
    {"setfield_inplace", &builtin_setfield_inplace, nullptr, visibility::internal},
    {"getfield", &builtin_getfield, k_getfield_help, visibility::shared},
    {"isfield", &builtin_isfield, k_isfield_help, visibility::shared},
    {"fieldnames", &builtin_fieldnames, k_fieldnames_help, visibility::shared},
    {"rmfield", &builtin_rmfield, k_rmfield_help, visibility::shared},
    {"orderfields", &builtin_orderfields, k_orderfields_help, visibility::shared},
    {"char", &builtin_char, k_char_help, visibility::shared},
    {"cellstr", &builtin_cellstr, k_cellstr_help, visibility::shared},
    {"string", &builtin_string, k_string_help, visibility::shared},
    {"strings", &builtin_strings, k_strings_help, visibility::shared},
    {"str2double", &builtin_str2double, k_str2double_help, visibility::shared},
    {"str2num", &builtin_str2num, k_str2num_help, visibility::shared},
    {"append", &builtin_append, k_append_help, visibility::shared},
    {"convertCharsToStrings", &builtin_convertCharsToStrings, k_convertCharsToStrings_help, visibility::shared},
    {"convertStringsToChars", &builtin_convertStringsToChars, k_convertStringsToChars_help, visibility::shared},
    {"convertContainedStringsToChars", &builtin_convertContainedStringsToChars,
     k_convertContainedStringsToChars_help, visibility::shared},
    {"num2str", &builtin_num2str, k_num2str_help, visibility::shared},
    {"int2str", &builtin_int2str, k_int2str_help, visibility::shared},
    {"mat2str", &builtin_mat2str, k_mat2str_help, visibility::shared},
    {"compose", &builtin_compose, k_compose_help, visibility::shared},
    {"base2dec", &builtin_base2dec, k_base2dec_help, visibility::shared},
    {"dec2base", &builtin_dec2base, k_dec2base_help, visibility::shared},
    {"hex2dec", &builtin_hex2dec, k_hex2dec_help, visibility::shared},
    {"dec2hex", &builtin_dec2hex, k_dec2hex_help, visibility::shared},
    {"bin2dec", &builtin_bin2dec, k_bin2dec_help, visibility::shared},
    {"dec2bin", &builtin_dec2bin, k_dec2bin_help, visibility::shared},
    {"hex2num", &builtin_hex2num, k_hex2num_help, visibility::shared},
    {"num2hex", &builtin_num2hex, k_num2hex_help, visibility::shared},
    {"blanks", &builtin_blanks, k_blanks_help, visibility::shared},
};

// Constructing this object is what hands the rows over, so it must stay below k_builtins: within
// one source, objects that need dynamic initialization are initialized in the order of their
// definitions, and a registrar placed higher could read rows not yet filled in. The table has
// static storage, so the row addresses remain valid after the constructor returns. The object has
// internal linkage and no other code here uses its name; its effect lies in its construction
// alone. If this source goes into a static archive, the linker takes it in only when something
// else refers to it or the whole archive is forced in, otherwise the rows never get registered.
const builtin_table_registrar k_registration(k_builtins);

}  // namespace

}  // namespace zelv::internal
