// The class and shape queries and the value tests with their help texts, registered while the
// library is loaded and withdrawn, in reverse order, when it is unloaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "predicate_builtins.hpp"

namespace zelv::internal {

namespace {

// Binds each name a user can call to its function and help text, and hands the whole table to a
// registrar object. The functions are only declared in the shared header and live in the
// neighbouring sources, so this table is where the class queries, shape queries and value tests
// come together. A name is independent of its function: "isstr" and "ischar" both run
// builtin_ischar and differ only in their help. A new builtin needs a declaration in the header
// and a row here. The help is user-visible text and has to change along with the behaviour it
// describes.
const builtin_row builtin_table[] = {
    {"class", builtin_class,
     "\nclass 返回对象类型。\n\n    S = class(X) 返回对象 X 的类型名。返回值 S 的类型是字符数组。\n\n    可能返回的值有：\n\n"
     "    double          -- 双精度浮点矩阵（包含复数和稀疏情形）\n    single          -- 单精度浮点矩阵（包含复数和稀疏情形）\n"
     "    logical         -- 布尔类型矩阵（包括稀疏情形）\n    char            -- 字符矩阵\n"
     "    int8            -- 有符号 8  位整数矩阵\n    int16           -- 有符号 16 位整数矩阵\n"
     "    int32           -- 有符号 32 位整数矩阵\n    int64           -- 有符号 64 位整数矩阵\n"
     "    uint8           -- 无符号 8  位整数矩阵\n    uint16          -- 无符号 16 位整数矩阵\n"
     "    uint32          -- 无符号 32 位整数矩阵\n    uint64          -- 无符号 64 位整数矩阵；\n"
     "    string          -- 字符串数组\n    cell            -- 元胞数组\n    struct          -- 结构体\n"
     "    function_handle -- 函数句柄\n    extern          -- 外部类型（插件自定义数据类型）\n"},
    {"ismethod", builtin_ismethod,
     "\nismethod 确定对象是否具有指定的方法。\n\n"
     "    tf = ismethod(obj,methodName) 如果指定的 methodName 是对象 obj 的非隐藏公共方法，则返回逻辑值 1 (true)。\n"
     "    否则，ismethod 将返回逻辑值 0 (false)。methodName 参量是方法的名称，指定为字符向量或字符串标量。\n"},
    {"isprop", builtin_isprop,
     "\nisprop 确定属性是否由对象定义\n\n"
     "    tf = isprop(obj,PropertyName) 确定属性是否由对象定义。若 PropertyName 是对象 obj 的属性，isprop 函数返回逻辑值 1 (true)；否则，isprop 函数返回逻辑值 0 (false)。\n"},
    {"methods", builtin_methods,
     "\nmethods 类方法名称。\n\n"
     "    methods(ClassName) 显示类 ClassName 的方法的名称。methods 仅显示非隐藏的公共方法，包括从超类继承的方法。\n\n"
     "    methods(obj) 显示 obj 的类的方法的名称。\n\n    p = methods(___) 以字符向量元胞数组的形式返回方法名称。\n"},
    {"properties", builtin_properties,
     "\nproperties 获取类的属性名。\n\n"
     "    properties(ClassName) 显示类 ClassName 所有 GetAccess 为 public 的非隐藏属性名，\n    包含从超类继承的属性。\n"
     "\n    properties(obj) 显示 obj 所属类的所有 GetAccess 为 public 的非隐藏属性名，\n    包含从超类继承的属性。\n\n"
     "    p = properties(___) 将属性名返回为字符向量元胞数组。\n\n    注意：在定义类时，properties 也用作定义属性的关键字。\n"},
    {"superclasses", builtin_superclasses,
     "\nsuperclasses 超类的名称。\n\n    superclasses(ClassName) 显示类 ClassName 的所有可见超类的名称。仅显示非隐藏的超类。\n"
     "\n    superclasses(obj) 显示对象 obj 的所有可见超类的名称。\n\n"
     "    s = superclasses(___) 在字符向量元胞数组中返回超类名称。\n"},
    {"isa", builtin_isa,
     "\nisa 判断一个变量是否为指定的类型。\n\n    tf = isa(var, CLASSNAME) 当 var 的类型为 CLASSNAME 时返回 true。\n"
     "    CLASSNAME 还可以是类别 'numeric'、'float' 或 'integer'。\n"},
    {"iscell", builtin_iscell, "\niscell 判断变量是否为元胞数组。\n\n    tf = iscell(A) 当 A 为元胞数组时返回 true。\n"},
    {"iscellstr", builtin_iscellstr,
     "\niscellstr 判断输入是否是字符矩阵构成的元胞数组。\n\n    tf = iscellstr(A) 当 A 为元胞数组且每个元素都是字符数组时返回 true。\n"},
    {"ischar", builtin_ischar, "\nischar 判断输入是否为字符数组。\n\n    tf = ischar(A) 当 A 为字符数组时返回 true。\n"},
    {"isstr", builtin_ischar, "\nisstr （不推荐）判断输入是否为字符数组。\n\n    请改用 ischar。\n"},
    {"isfloat", builtin_isfloat,
     "\nisfloat 判断是否为浮点类型数据。\n\n    tf = isfloat(A) 当 A 为 double 或 single（实数或复数，稠密或稀疏）时返回 true。\n"},
    {"isinteger", builtin_isinteger,
     "\nisinteger 判断是否为整数类型数据。\n\n    tf = isinteger(A) 当 A 为 int8 到 uint64 之一时返回 true。\n"},
    {"islogical", builtin_islogical, "\nislogical 判断是否为逻辑类型数据。\n\n    tf = islogical(A) 当 A 为逻辑数组时返回 true。\n"},
    {"isnumeric", builtin_isnumeric,
     "\nisnumeric 判断输入是否为数值数组\n\n    tf = isnumeric(A) 当 A 为整数或浮点数组时返回 true；字符和逻辑数组不是数值数组。\n"},
    {"isobject", builtin_isobject, "\nisobject 确定输入是否为Zelvara对象\n\n    tf = isobject(A) 当 A 为类的对象时返回 true。\n"},
    {"isreal", builtin_isreal,
     "\nisreal 确定数组是否使用复数存储。\n\n    tf = isreal(A) 当 A 不使用复数存储时返回 true，即使虚部全为零的复数也返回 false。\n"},
    {"issparse", builtin_issparse, "\nissparse 判断变量是否为稀疏矩阵。\n\n    tf = issparse(S) 当 S 为稀疏矩阵时返回 true。\n"},
    {"isstruct", builtin_isstruct, "\nisstruct 判断变量是否为结构体。\n\n    tf = isstruct(A) 当 A 为结构体数组时返回 true。\n"},
    {"isempty", builtin_isempty,
     "\nisempty 判断矩阵或数组是否为空。\n\n    tf = isempty(A) 当 A 至少有一个维度的长度为 0 时返回 true。\n"},
    {"isscalar", builtin_isscalar, "\nisscalar 判断输入是否为标量\n\n    tf = isscalar(A) 当 A 的大小为 1x1 时返回 true。\n"},
    {"ismatrix", builtin_ismatrix, "\nismatrix 判断给定变量是否为矩阵。\n\n    tf = ismatrix(A) 当 A 只有两个维度时返回 true。\n"},
    {"isrow", builtin_isrow, "\nisrow 确定输入是否为行向量。\n\n    tf = isrow(A) 当 A 的大小为 1xN（N >= 0）时返回 true。\n"},
    {"iscolumn", builtin_iscolumn, "\niscolumn 确定输入是否为列向量。\n\n    tf = iscolumn(A) 当 A 的大小为 Nx1（N >= 0）时返回 true。\n"},
    {"isvector", builtin_isvector,
     "\nisvector 判断矩阵或数组是否为向量。\n\n    tf = isvector(A) 当 A 的大小为 1xN 或 Nx1（N >= 0）时返回 true。\n"},
    {"logical", builtin_logical,
     "\nlogical 将数值转换为逻辑值。\n\n    L = logical(A) 将 A 的非零元素转换为 true，零元素转换为 false。A 不能含有 NaN。\n"},
    {"isnan", builtin_isnan, "\nisnan 确定哪些数组元素为NaN。\n\n    TF = isnan(A) 返回与 A 大小相同的逻辑数组。\n"},
    {"isinf", builtin_isinf, "\nisinf 确定哪些数组元素为无限值（inf 或 -inf）。\n\n    TF = isinf(A) 返回与 A 大小相同的逻辑数组。\n"},
    {"isfinite", builtin_isfinite, "\nisfinite 判断输入数组元素的有限性。\n\n    TF = isfinite(A) 返回与 A 大小相同的逻辑数组。\n"},
    {"allfinite", builtin_allfinite,
     "\nallfinite 确定所有数组元素是否为有限值。\n\n    TF = allfinite(X) 当 X 的所有元素都是有限值（既不是 NaN 也不是 Inf 或 -Inf）时返回 true，\n"
     "    否则返回 false。例如 allfinite([pi NaN Inf -Inf]) 返回 false。\n\n"
     "    整数数组不能存储 NaN 或 Inf，因此对整数数组总是返回 true。\n"},
};

// Constructing this object is its whole purpose, and no code refers to it by name. It has to stay
// below the table, since objects of one source file are initialised in the order of their
// definitions and the constructor receives the table. The array is passed whole and has static
// storage, so its rows and string literals last as long as the registrar does. Because both names
// sit in an unnamed namespace, other sources cannot refer to them; a build that links this code
// from a static archive must make sure that the object file is kept.
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
