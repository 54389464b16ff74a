#pragma once
// The extension interface of Zelvara: plain functions over array handles, for extension modules
// (.zvxa64 files exporting zvxFunction) and toolbox plug-ins.
//
// Build extension code with g++ against libstdc++, with exceptions on: zxErrMsgTxt raises a C++
// exception that unwinds through the caller's gateway into the interpreter.
//
// Ownership: zxCreate*, zxDuplicate*, the outputs of zxCallZelvara/zxCallZelvaraF and the result
// of zxEvalIn belong to the caller, who destroys them with zxDestroyArray or hands them on
// (a gateway's plhs, zxSetCell). Inputs (prhs) are borrowed. The RW getters make a shared
// payload private first, so writing through them never reaches another value; plain and RO
// getters never copy.
#include <cstddef>
#include <cstdint>

#include <string>
#include <vector>

// The array handle: opaque, used through pointers only.
typedef struct __zxArray zxArray;

// Entry form of zvxFunction, plug-in functions and registered operators.
typedef void (*zxGateway)(int nlhs, zxArray* plhs[], int nrhs, const zxArray* prhs[]);

// Class ids: the type-code numbers, complex and sparse variants folded into their element class.
typedef enum zxClassID {
    zxUNKNOWN_CLASS = 0,
    zxINT8_CLASS = 1,
    zxINT16_CLASS = 2,
    zxINT32_CLASS = 3,
    zxINT64_CLASS = 4,
    zxUINT8_CLASS = 5,
    zxUINT16_CLASS = 6,
    zxUINT32_CLASS = 7,
    zxUINT64_CLASS = 8,
    zxDOUBLE_CLASS = 9,
    zxSINGLE_CLASS = 10,
    zxCHAR_CLASS = 13,
    zxLOGICAL_CLASS = 14,
    zxSTRUCT_CLASS = 16,
    zxSTRING_CLASS = 17,
    zxHANDLE_CLASS = 19,
    zxOBJECT_CLASS = 20,
    zxEXTERN_CLASS = 21,
    zxVOID_CLASS = 22,
    zxCELL_CLASS = 25,
    zxTABLE_CLASS = 32,
    zxDATETIME_CLASS = 33,
    zxDURATION_CLASS = 34,
    zxCALENDARDURATION_CLASS = 35,
    zxTIMETABLE_CLASS = 36,
    zxCATEGORICAL_CLASS = 38,
} zxClassID;

// Operator ids of the registration functions (texts in the comments).
typedef enum zxOperatorID {
    zxOP_PLUS = 1,        // "+"
    zxOP_MINUS = 2,       // "-"
    zxOP_TIMES = 3,       // ".*"
    zxOP_RDIVIDE = 4,     // "./"
    zxOP_LDIVIDE = 5,     // ".\"
    zxOP_MTIMES = 6,      // "*"
    zxOP_MRDIVIDE = 7,    // "/"
    zxOP_MLDIVIDE = 8,    // "\"
    zxOP_POWER = 9,       // ".^"
    zxOP_MPOWER = 10,     // "^"
    zxOP_LT = 11,         // "<"
    zxOP_GT = 12,         // ">"
    zxOP_LE = 13,         // "<="
    zxOP_GE = 14,         // ">="
    zxOP_NE = 15,         // "~="
    zxOP_EQ = 16,         // "=="
    zxOP_AND = 17,        // "&"
    zxOP_OR = 18,         // "|"
    zxOP_HORZCAT = 19,    // "[,]"
    zxOP_VERTCAT = 20,    // "[;]"
    zxOP_UMINUS = 21,     // "u-"
    zxOP_UPLUS = 22,      // "u+"
    zxOP_NOT = 23,        // "~"
    zxOP_TRANSPOSE = 24,  // ".'"
    zxOP_CTRANSPOSE = 25, // "'"
    zxOP_SUBSINDEX = 26,
    zxOP_SUBSREF = 27,
    zxOP_SUBSASGN = 28,
    zxOP_BRACEREF = 29,
    zxOP_BRACEASGN = 30,
    zxOP_DOTREF = 31,
    zxOP_DOTASGN = 32,
} zxOperatorID;

// Interleaved complex elements.
typedef struct zxComplexDouble {
    double real;
    double imag;
} zxComplexDouble;
typedef struct zxComplexSingle {
    float real;
    float imag;
} zxComplexSingle;

// Callbacks of registered structures.
typedef void* (*zxCStructCopy)(const void* data);
typedef void (*zxCStructFree)(void* data);
typedef const char* (*zxCStructToText)(const void* data);
typedef void (*zxCStructFreeText)(const char* text);

namespace zelv {
class extern_obj_base;
}

extern "C" {

// ---- handles, types and shape ----
zxArray* zxDuplicateArray(const zxArray* a);
zxArray* zxDuplicateArrayS(const zxArray* a);
void zxCopyArray(const zxArray* src, zxArray* dst);
void zxCopyArrayS(const zxArray* src, zxArray* dst);
void zxDestroyArray(zxArray* a);
zxArray* zxCreateVoid(int flag);
[[noreturn]] void zxErrMsgTxt(const char* message);
void zxResetArray(zxArray* a, int classId, int complexity, int sparse);

bool zxIsInt8(const zxArray* a);
bool zxIsInt16(const zxArray* a);
bool zxIsInt32(const zxArray* a);
bool zxIsInt64(const zxArray* a);
bool zxIsUInt8(const zxArray* a);
bool zxIsUInt16(const zxArray* a);
bool zxIsUInt32(const zxArray* a);
bool zxIsUInt64(const zxArray* a);
bool zxIsRealDouble(const zxArray* a);
bool zxIsRealSingle(const zxArray* a);
bool zxIsComplexDouble(const zxArray* a);
bool zxIsComplexSingle(const zxArray* a);
bool zxIsChar(const zxArray* a);
bool zxIsLogical(const zxArray* a);
bool zxIsStruct(const zxArray* a);
bool zxIsString(const zxArray* a);
bool zxIsExtern(const zxArray* a);
bool zxIsCell(const zxArray* a);
bool zxIsSparseRealDouble(const zxArray* a);
bool zxIsSparseRealSingle(const zxArray* a);
bool zxIsSparseComplexDouble(const zxArray* a);
bool zxIsSparseComplexSingle(const zxArray* a);
bool zxIsSparseLogical(const zxArray* a);
bool zxIsDouble(const zxArray* a);
bool zxIsSingle(const zxArray* a);
bool zxIsComplex(const zxArray* a);
bool zxIsNumeric(const zxArray* a);
bool zxIsSparse(const zxArray* a);

int zxGetClassID(const zxArray* a);
const char* zxClassIDCStr(int classId);
const char* zxTypeCStr(const zxArray* a);

std::size_t zxGetNumberOfDimensions(const zxArray* a);
const std::int64_t* zxGetDimensions(const zxArray* a);
std::size_t zxGetNumberOfElements(const zxArray* a);
std::size_t zxGetM(const zxArray* a);
std::size_t zxGetN(const zxArray* a);
bool zxIsScalar(const zxArray* a);
bool zxIsEmpty(const zxArray* a);
double zxGetScalar(const zxArray* a);
std::int64_t zxAsInt(const zxArray* a, int* status);
std::int64_t zxCalcSingleSubscript(const zxArray* a, int nsubs, const std::int64_t* subs);

// ---- dense data ----
#define ZX_DENSE_GETTERS(Name, T)        \
    T* zxGet##Name##s(const zxArray* a);   \
    T* zxGet##Name##sRO(const zxArray* a); \
    T* zxGet##Name##sRW(zxArray* a);
ZX_DENSE_GETTERS(Int8, std::int8_t)
ZX_DENSE_GETTERS(Int16, std::int16_t)
ZX_DENSE_GETTERS(Int32, std::int32_t)
ZX_DENSE_GETTERS(Int64, std::int64_t)
ZX_DENSE_GETTERS(UInt8, std::uint8_t)
ZX_DENSE_GETTERS(UInt16, std::uint16_t)
ZX_DENSE_GETTERS(UInt32, std::uint32_t)
ZX_DENSE_GETTERS(UInt64, std::uint64_t)
ZX_DENSE_GETTERS(Double, double)
ZX_DENSE_GETTERS(Single, float)
ZX_DENSE_GETTERS(ComplexDouble, zxComplexDouble)
ZX_DENSE_GETTERS(ComplexSingle, zxComplexSingle)
ZX_DENSE_GETTERS(Char, char)
ZX_DENSE_GETTERS(Logical, bool)
#undef ZX_DENSE_GETTERS

double* zxGetPr(const zxArray* a);
double* zxGetPrRO(const zxArray* a);
double* zxGetPrRW(zxArray* a);

zxArray* zxCreateDoubleScalar(double v);
zxArray* zxCreateSingleScalar(float v);
zxArray* zxCreateInt8Scalar(std::int8_t v);
zxArray* zxCreateInt16Scalar(std::int16_t v);
zxArray* zxCreateInt32Scalar(std::int32_t v);
zxArray* zxCreateInt64Scalar(std::int64_t v);
zxArray* zxCreateUInt8Scalar(std::uint8_t v);
zxArray* zxCreateUInt16Scalar(std::uint16_t v);
zxArray* zxCreateUInt32Scalar(std::uint32_t v);
zxArray* zxCreateUInt64Scalar(std::uint64_t v);
zxArray* zxCreateLogicalScalar(bool v);
zxArray* zxCreateComplexDoubleScalar(double re, double im);
zxArray* zxCreateComplexSingleScalar(float re, float im);

zxArray* zxCreateDoubleMatrix(std::size_t m, std::size_t n, int complexity);
zxArray* zxCreateNumericArray(std::size_t ndims, const std::size_t* dims, int classId, int complexity);
zxArray* zxCreateNumericMatrix(std::size_t m, std::size_t n, int classId, int complexity);
zxArray* zxCreateLogicalMatrix(std::size_t m, std::size_t n);
zxArray* zxCreateLogicalArray(std::size_t ndims, const std::size_t* dims);

void zxSetM(zxArray* a, std::int64_t m);
void zxSetN(zxArray* a, std::int64_t n);
void zxResize(zxArray* a, std::int64_t m, std::int64_t n);
void zxSetDimensions(zxArray* a, const std::int64_t* dims, int ndims);
int zxMakeArrayComplex(zxArray* a);
int zxMakeArrayReal(zxArray* a);

// ---- sparse matrices ----
#define ZX_SPARSE_GETTERS(Name, T)              \
    T* zxGetSparse##Name##s(const zxArray* a);   \
    T* zxGetSparse##Name##sRO(const zxArray* a); \
    T* zxGetSparse##Name##sRW(zxArray* a);
ZX_SPARSE_GETTERS(Double, double)
ZX_SPARSE_GETTERS(Single, float)
ZX_SPARSE_GETTERS(ComplexDouble, zxComplexDouble)
ZX_SPARSE_GETTERS(ComplexSingle, zxComplexSingle)
ZX_SPARSE_GETTERS(Logical, bool)
#undef ZX_SPARSE_GETTERS

std::int64_t* zxGetIr(const zxArray* a);
std::int64_t* zxGetIrRO(const zxArray* a);
std::int64_t* zxGetIrRW(zxArray* a);
std::int64_t* zxGetJc(const zxArray* a);
std::int64_t* zxGetJcRO(const zxArray* a);
std::int64_t* zxGetJcRW(zxArray* a);
std::int64_t zxGetNzmax(const zxArray* a);
std::int64_t zxGetNnz(const zxArray* a);
void zxSetNzmax(zxArray* a, std::int64_t nzmax);
zxArray* zxCreateSparseNumericMatrix(std::int64_t m, std::int64_t n, std::int64_t nzmax, int classId,
                                     int complexity);
zxArray* zxCreateSparse(std::int64_t m, std::int64_t n, std::int64_t nzmax, int complexity);
zxArray* zxCreateSparseLogicalMatrix(std::int64_t m, std::int64_t n, std::int64_t nzmax);
// Closes a matrix filled through the getters; raises an error for a layout that is not valid
// (column starts decreasing or beyond the capacity, row indices not ascending or too large).
void zxSparseFinalize(zxArray* a);

// ---- texts ----
zxArray* zxCreateString(const char* text);
zxArray* zxCreateStringObj(const char* text);
zxArray* zxCreateStringScalar(const char* text);
zxArray* zxCreateStringMatrix(std::int64_t m, std::int64_t n);
zxArray* zxCreateStringArray(std::int64_t ndims, const std::int64_t* dims);
zxArray* zxCreateStringMatrixFromStrings(std::int64_t m, std::int64_t n, const char** texts);
zxArray* zxCreateCharArray(std::int64_t ndims, const std::int64_t* dims);
zxArray* zxCreateCharMatrixFromStrings(std::int64_t count, const char** texts);
const char* zxGetString(const zxArray* a, std::int64_t index);
const char* zxGetStringDataPr(const zxArray* a);
std::int64_t zxGetStringLength(const zxArray* a, std::int64_t index);
std::int64_t zxGetStringLen(const zxArray* a);
void zxSetString(zxArray* a, std::int64_t index, const char* text);
void zxSetStringFromCStr(zxArray* a, const char* text);
int zxAsCStr(const zxArray* a, char* buffer, std::int64_t buflen);

// ---- cells ----
zxArray* zxCreateCellMatrix(std::int64_t m, std::int64_t n);
zxArray* zxCreateCellArray(std::int64_t ndims, const std::int64_t* dims);
zxArray* zxGetCell(const zxArray* cell, std::int64_t index);
const zxArray* zxGetCellRO(const zxArray* cell, std::int64_t index);
// The element gets a handle of its own first, so RW writes into it reach no other value.
zxArray* zxGetCellRW(zxArray* cell, std::int64_t index);
void zxSetCell(zxArray* cell, std::int64_t index, zxArray* value);

// ---- structs ----
// Every field of every element starts empty (null from zxGetField until set).
zxArray* zxCreateStructArray(std::int64_t ndims, const std::int64_t* dims, int nfields, const char** names);
zxArray* zxCreateStructMatrix(std::int64_t m, std::int64_t n, int nfields, const char** names);
int zxGetNumberOfFields(const zxArray* a);
// Borrowed; null for a missing field, an index outside the array or a value not set yet.
zxArray* zxGetField(const zxArray* a, std::int64_t index, const char* name);
// Takes the value over; a missing field or an index outside the array leaves everything unchanged.
void zxSetField(zxArray* a, std::int64_t index, const char* name, zxArray* value);
bool zxIsFunctionHandle(const zxArray* a);

// ---- extern objects, registered structures, operators ----
int zxRegisterCStruct(const char* plugin, zxCStructCopy copy, zxCStructFree free);
int zxSetCStructName(int id, const char* name);
int zxSetCStructToString(int id, zxCStructToText to_text, zxCStructFreeText free_text);
zxArray* zxCreateCStruct(int id, void* data);
void* zxGetCStruct(int id, const zxArray* a);
int zxAddCXXClass_impl(const char* plugin);
zxArray* zxCreateExtObj_v(void* object);
zelv::extern_obj_base* zxGetExtObjRO_impl(const zxArray* a);
zelv::extern_obj_base* zxGetExtObjRW_impl(zxArray* a);
zelv::extern_obj_base* zxGetExtObj_impl(zxArray* a, void* unused);
bool zxIsExternID(const zxArray* a, int id);

// 0 recorded; -1 plug-in not loaded; -2 already registered; -3 type id below 100;
// -4 (text forms) a text that names no operator.
int zxRegisterOperatorID(const char* plugin, int op, int type, zxGateway impl);
int zxRegisterUnaryOperatorID(const char* plugin, int op, int type, zxGateway impl);
int zxRegisterBinaryOperatorID(const char* plugin, int op, int type1, int type2, zxGateway impl);
int zxRegisterTernaryOperatorID(const char* plugin, int op, int type1, int type2, int type3, zxGateway impl);
int zxRegisterOperator(const char* plugin, const char* op, int type, zxGateway impl);
int zxRegisterUnaryOperator(const char* plugin, const char* op, int type, zxGateway impl);
int zxRegisterBinaryOperator(const char* plugin, const char* op, int type1, int type2, zxGateway impl);
int zxRegisterTernaryOperator(const char* plugin, const char* op, int type1, int type2, int type3, zxGateway impl);

// ---- the interpreter, output and queries ----
// 0 on success, 1 on failure (an error of the call, or no interpreter).
int zxCallZelvara(int nlhs, zxArray* plhs[], int nrhs, const zxArray* prhs[], const char* name);
int zxCallZelvaraF(int nlhs, zxArray* plhs[], int nrhs, const zxArray* prhs[], const zxArray* function);
int zxEvalString(const char* text);
int zxEvalIn(const char* workspace, const char* text, zxArray** result);
int zxPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void zxArrayToStdout(const zxArray* a, int width);
std::int64_t zxArrayToCStr(const zxArray* a, int width, int reuse, char* buffer, std::int64_t buflen);
void* zxK2FQuery(const char* key, void* arg);
void* zxF2KQuery(const char* key, void* arg);
const char* zxGetZelvaraRoot();

}  // extern "C"

namespace zelv {
// Name of the exact type: "complex double", "sparse double", "function_handle" ...
std::string zxTypeString(const zxArray* a);
// Text of a char row (or empty char array) or a 1x1 string array; throws std::invalid_argument otherwise.
std::string zxAsString(const zxArray* a);
// First text of a string array, the others following column-major; null otherwise.
std::string* zxGetStringPr(const zxArray* a);
std::vector<zxArray*> zxGetCellsV(const zxArray* a);
std::vector<const zxArray*> zxGetCellsVRO(const zxArray* a);
// Gives each element a handle of its own first (as zxGetCellRW).
std::vector<zxArray*> zxGetCellsVRW(const zxArray* a);
std::vector<std::string> zxGetFieldNames(const zxArray* a);
// Takes ownership of the object.
zxArray* zxCreateExtObj(const extern_obj_base* object);
}  // namespace zelv
