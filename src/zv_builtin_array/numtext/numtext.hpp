/*
 * Gives the number-text builtins one calling form: a void function over a vector of inputs and a
 * vector of outputs, with a help text constant beside each. Inputs point to const values, so a
 * builtin cannot change them through these pointers. Results go into the output vector, which
 * num2str expects to be sized beforehand, as it assigns out[0] and does not append.
 */
#pragma once
// Numbers as text: num2str, int2str, mat2str, compose, the number-base conversions, the IEEE
// bit patterns as hexadecimal text and blanks.
#include <memory>
#include <vector>

namespace zelv {
// A forward declaration is enough, because the vectors hold only shared pointers to it.
class za_obj;
}

namespace zelv::internal {

using numtext_inputs = std::vector<std::shared_ptr<const za_obj>>;
using numtext_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_num2str(numtext_inputs& in, numtext_outputs& out);
void builtin_int2str(numtext_inputs& in, numtext_outputs& out);
void builtin_mat2str(numtext_inputs& in, numtext_outputs& out);
void builtin_compose(numtext_inputs& in, numtext_outputs& out);
void builtin_dec2base(numtext_inputs& in, numtext_outputs& out);
void builtin_dec2bin(numtext_inputs& in, numtext_outputs& out);
void builtin_dec2hex(numtext_inputs& in, numtext_outputs& out);
void builtin_base2dec(numtext_inputs& in, numtext_outputs& out);
void builtin_bin2dec(numtext_inputs& in, numtext_outputs& out);
void builtin_hex2dec(numtext_inputs& in, numtext_outputs& out);
void builtin_hex2num(numtext_inputs& in, numtext_outputs& out);
void builtin_num2hex(numtext_inputs& in, numtext_outputs& out);
void builtin_blanks(numtext_inputs& in, numtext_outputs& out);

// Without extern seen first, a const pointer at namespace scope is local to its source file, so
// the defining file has to include this header.
extern const char* const k_num2str_help;
extern const char* const k_int2str_help;
extern const char* const k_mat2str_help;
extern const char* const k_compose_help;
extern const char* const k_dec2base_help;
extern const char* const k_dec2bin_help;
extern const char* const k_dec2hex_help;
extern const char* const k_base2dec_help;
extern const char* const k_bin2dec_help;
extern const char* const k_hex2dec_help;
extern const char* const k_hex2num_help;
extern const char* const k_num2hex_help;
extern const char* const k_blanks_help;

}  // namespace zelv::internal
