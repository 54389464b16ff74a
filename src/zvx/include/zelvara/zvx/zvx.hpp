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

#include <zelvara/zv_core/za_calendar_duration_elem.hpp>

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

// ---- struct fields ----
// Getters return the slot's value borrowed (null for an empty slot, a missing field or an index
// out of range). zxSetField* adopt v when the field exists and i is in range; otherwise v stays
// the caller's. A new field's slots are empty.
std::int64_t zxGetNumberOfFields(const zxArray* s);
const char* zxGetFieldNameByNumber(const zxArray* s, int k);
int zxGetFieldNumber(const zxArray* s, const char* name);
bool zxIsField(const zxArray* s, const char* name);
zxArray* zxGetField(const zxArray* s, std::int64_t i, const char* name);
const zxArray* zxGetFieldRO(const zxArray* s, std::int64_t i, const char* name);
zxArray* zxGetFieldRW(zxArray* s, std::int64_t i, const char* name);
zxArray* zxGetFieldByNumber(const zxArray* s, std::int64_t i, int k);
const zxArray* zxGetFieldByNumberRO(const zxArray* s, std::int64_t i, int k);
zxArray* zxGetFieldByNumberRW(zxArray* s, std::int64_t i, int k);
void zxSetField(zxArray* s, std::int64_t i, const char* name, zxArray* v);
void zxSetFieldByNumber(zxArray* s, std::int64_t i, int k, zxArray* v);
void zxAddField(zxArray* s, const char* name);
void zxAddFieldAt(zxArray* s, std::int64_t pos, const char* name);
void zxRenameField(zxArray* s, std::int64_t k, const char* newName);
void zxRemoveField(zxArray* s, const char* name);
zxArray* zxCreateStructArray(std::size_t ndim, const std::int64_t* dims, int nfields, const char** names);
zxArray* zxCreateStructMatrix(std::int64_t m, std::int64_t n, int nfields, const char** names);
// Null when a row or column number lies outside s.
zxArray* zxExtractStructRows(const zxArray* s, const std::int64_t* rows, int nrows);
zxArray* zxExtractStructSubBlock(const zxArray* s, const std::int64_t* rows, int nrows, const std::int64_t* cols,
                                 int ncols);

// ---- class objects, handles and function handles ----
// Property values are borrowed; only public, stored (not dependent or abstract) properties are
// read or set, and zxSetProperty shares v's payload (v stays the caller's). Access levels:
// 0 public, 1 protected, 2 private.
bool zxIsFunctionHandle(const zxArray* a);
int zxGetFunctionHandleType(const zxArray* a);
const char* zxGetFunctionHandleData(const zxArray* a);
bool zxIsClassdef(const zxArray* a);
const char* zxGetClassName(const zxArray* a);
bool zxIsClass(const zxArray* a, const char* name);
int zxGetInternalClassID(const zxArray* a);
bool zxIsValidHandle(const zxArray* a);
void zxDeleteHandle(zxArray* a);
bool zxIsEqualHandle(const zxArray* a, const zxArray* b);
bool zxNotEqualHandle(const zxArray* a, const zxArray* b);
const zxArray* zxGetPropertyRO(const zxArray* a, std::int64_t i, const char* name);
zxArray* zxGetPropertyRW(zxArray* a, std::int64_t i, const char* name);
void zxSetProperty(zxArray* a, std::int64_t i, const char* name, const zxArray* v);
int zxGetPropertyAccess(const zxArray* a, const char* name, int which);
bool zxIsDependentProperty(const zxArray* a, const char* name);
bool zxIsConstantProperty(const zxArray* a, const char* name);
std::int64_t zxGetNumberOfPublicProperties(const zxArray* a, int includeHidden);
std::int64_t zxGetPublicPropertyNames(const zxArray* a, int includeHidden, const char** names, std::int64_t max);
std::int64_t zxGetNumberOfProperties(const zxArray* a, int includeHidden);
std::int64_t zxGetPropertyNames(const zxArray* a, int includeHidden, const char** names, std::int64_t max);

// ---- overloads of named functions ----
// Registers fn as pluginName's overload of functionName: 0, or 1 when the plug-in already has
// one (the first stays). Gateways are offered a call in ascending order of plug-in name; one
// that does not take the call declines through zxReturnOverloadFailure*, and whatever it stored
// into plhs is released.
int zxOverloadFunction(const char* pluginName, const char* functionName, zxGateway fn);
[[noreturn]] void zxReturnOverloadFailure();
[[noreturn]] void zxReturnOverloadFailureMsg(const char* message);

// ---- datetime, duration and calendarDuration arrays ----
// Datetimes are milliseconds since 1970-01-01 UTC (NaN: NaT), durations milliseconds. The
// datetime setters give 0 for success, the duration and calendarDuration setters 1.
double* zxGetDatetimesRO(const zxArray* a);
double* zxGetDatetimesRW(zxArray* a);
double* zxGetDurationsRO(const zxArray* a);
double* zxGetDurationsRW(zxArray* a);
za_calendar_duration_elem* zxGetCalendarDurationsRO(const zxArray* a);
za_calendar_duration_elem* zxGetCalendarDurationsRW(zxArray* a);
void zxGetDatetimeFormat(const zxArray* a, char* buf, std::size_t len);
int zxSetDatetimeFormat(zxArray* a, const char* format);
void zxGetTimeZone(const zxArray* a, char* buf, std::size_t len);
int zxSetTimeZone(zxArray* a, const char* zone);
const char* zxGetDurationFormat(const zxArray* a);
int zxSetDurationFormat(zxArray* a, const char* format);
const char* zxGetCalendarDurationFormat(const zxArray* a);
int zxSetCalendarDurationFormat(zxArray* a, const char* format);
void zxNormalizeCalendarDuration(zxArray* a);
void zxGetDatetimeDisplayString(const zxArray* a, std::int64_t i, char* buf, std::size_t len);
std::int64_t zxGetDurationDisplayString(const zxArray* a, std::int64_t i, char* buf, std::int64_t len);
int zxSetDatetimeByString(zxArray* a, std::int64_t i, const char* text);
zxArray* zxCreateDatetimeArray(std::size_t ndim, const std::int64_t* dims);
zxArray* zxCreateDatetimeMatrix(std::int64_t m, std::int64_t n);
zxArray* zxCreateDatetimeScalar(double ms);
zxArray* zxCreateDatetimeScalarFromString(const char* text);
zxArray* zxCreateDurationArray(std::size_t ndim, const std::int64_t* dims);
zxArray* zxCreateDurationMatrix(std::int64_t m, std::int64_t n);
zxArray* zxCreateDurationScalar(double days);
zxArray* zxCreateCalendarDurationArray(std::size_t ndim, const std::int64_t* dims);
zxArray* zxCreateCalendarDurationMatrix(std::int64_t m, std::int64_t n);
zxArray* zxCreateCalendarDurationScalar(int years, int months, int days, int hours, int minutes, double seconds);
zxArray* zxCreateCalendarDurationScalarByMS(double ms);

// ---- categorical arrays ----
// Text getters copy as strncpy into len bytes: 0 when text and NUL fit, else the text's length.
std::int64_t* zxGetCategoricalRO(const zxArray* a);
std::int64_t* zxGetCategoricalRW(zxArray* a);
std::int64_t zxGetCategoricalCategoryNum(const zxArray* a);
std::int64_t zxGetCategoricalCategoryName(const zxArray* a, std::int64_t code, char* buf, std::int64_t len);
std::int64_t zxGetCategoricalCategoryCode(const zxArray* a, const char* name);
std::int64_t zxGetCategoricalDisplayString(const zxArray* a, std::int64_t i, char* buf, std::int64_t len);
bool zxIsCategoricalOrdinal(const zxArray* a);
bool zxIsCategoricalProtected(const zxArray* a);
int zxGetCategoricalType(const zxArray* a);
void zxSetCategoricalCategoryNames(zxArray* a, std::int64_t n, const char** names);
std::int64_t zxAddCategoryName(zxArray* a, const char* name);
void zxRenameCategoryByName(zxArray* a, const char* oldName, const char* newName);
void zxRenameCategoryByCode(zxArray* a, std::int64_t code, const char* newName);
void zxRemoveCategoryNameByName(zxArray* a, const char* name);
void zxRemoveCategoryNameByCode(zxArray* a, std::int64_t code);
void zxReorderCategoryNames(zxArray* a);
zxArray* zxCreateCategoricalArray(std::size_t ndim, const std::int64_t* dims, int type);
zxArray* zxCreateCategoricalMatrix(std::int64_t m, std::int64_t n, int type);

// ---- tables and timetables ----
// Setters and inserts share v's payload (v stays the caller's) and refuse a v whose row count
// differs from the table's. The timetable family is the table family with Table -> TimeTable.
#define ZX_TABULAR_DECLS(Name)                                                                      \
    zxArray* zxGet##Name##ColumnRO(const zxArray* t, std::int64_t k);                               \
    zxArray* zxGet##Name##ColumnRW(zxArray* t, std::int64_t k);                                     \
    zxArray* zxGet##Name##ColumnByNameRO(const zxArray* t, const char* name);                       \
    zxArray* zxGet##Name##ColumnByNameRW(zxArray* t, const char* name);                             \
    void zxSet##Name##Column(zxArray* t, std::int64_t k, const zxArray* v);                         \
    void zxSet##Name##ColumnByName(zxArray* t, const char* name, const zxArray* v);                 \
    void zxInsert##Name##Column(zxArray* t, std::int64_t pos, int mode, const char* name, const zxArray* v); \
    void zxInsert##Name##ColumnByName(zxArray* t, const char* refName, int mode, const char* name,  \
                                      const zxArray* v);                                            \
    void zxAppend##Name##Column(zxArray* t, const char* name, const zxArray* v);                    \
    void zxRemove##Name##Column(zxArray* t, std::int64_t k);                                        \
    void zxRemove##Name##ColumnByName(zxArray* t, const char* name);                                \
    void zxRename##Name##Column(zxArray* t, std::int64_t k, const char* newName);                   \
    void zxRename##Name##ColumnByName(zxArray* t, const char* oldName, const char* newName);        \
    const char* zxGet##Name##ColumnName(const zxArray* t, std::int64_t k);                          \
    bool zxIs##Name##Column(const zxArray* t, const char* name);                                    \
    void zxSet##Name##ColumnNames(zxArray* t, const char** names);                                  \
    void zxResize##Name##Rows(zxArray* t, std::int64_t n);                                          \
    const char* zxGet##Name##DimensionName(const zxArray* t, int k);                                \
    void zxSet##Name##DimensionName(zxArray* t, int k, const char* name);                           \
    zxArray* zxCreate##Name(std::int64_t m, std::int64_t n);                                        \
    zxArray* zxCreateNull##Name(std::int64_t m, std::int64_t n);                                    \
    zxArray* zxCreate##Name##FromColumns(std::int64_t n, const zxArray* const* cols);
ZX_TABULAR_DECLS(Table)
ZX_TABULAR_DECLS(TimeTable)
#undef ZX_TABULAR_DECLS

const char* zxGetTableRowName(const zxArray* t, std::int64_t i);
void zxRenameTableRow(zxArray* t, std::int64_t i, const char* name);
void zxSetTableRowNames(zxArray* t, const char** names);

// Row times in milliseconds; texts copied as the categorical texts are.
bool zxIsTimeTableRowTimeDatetime(const zxArray* t);
bool zxIsTimeTableRowTimeDuration(const zxArray* t);
void zxSetTimeTableRowTimesByDatetime(zxArray* t, const double* times);
void zxSetTimeTableRowTimesByDuration(zxArray* t, const double* times);
void zxRenameTimeTableRow(zxArray* t, std::int64_t i, double time);
std::int64_t zxGetTimeTableRowTimeString(const zxArray* t, std::int64_t i, char* buf, std::int64_t len);
std::int64_t zxGetTimeTableFormat(const zxArray* t, char* buf, std::int64_t len);
int zxSetTimeTableFormat(zxArray* t, const char* format);
std::int64_t zxGetTimeTableTimeZone(const zxArray* t, char* buf, std::int64_t len);
int zxSetTimeTableTimeZone(zxArray* t, const char* zone);

// ---- variable lists and workspace variables ----
bool zxIsVariableList(const zxArray* a);
std::int64_t zxGetVariableListLength(const zxArray* a);
std::int64_t zxReadVariableList(const zxArray* a, zxArray** out, std::int64_t max);
std::int64_t zxReadVariableListConst(const zxArray* a, const zxArray** out, std::int64_t max);
zxArray* zxGetVariableListElement(const zxArray* a, std::int64_t i);
// A stored v belongs to the workspace; with the result 0 it stays the caller's.
int zxAddVariable(const char* name, zxArray* v, int mode);
int zxRenameVariable(const char* oldName, const char* newName, int mode);
void zxRemoveVariable(const char* name);
// The texts stay valid until the next call; zxFreeVariableNames frees the pointer array only.
void zxGetVariableNames(const char*** names, int* count);
void zxFreeVariableNames(const char** names);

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
