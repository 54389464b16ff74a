% max(A, B) and min(A, B): one table per family of rows {A, B, options, expected value and class},
% with NaN on either side, ties (max keeps A's element, min B's), signed zeros, the conversion of
% a double into the class of an integer partner, mixed classes and implicit expansion.
nz = -0;
inc = {'includenan'};
abs_ = {'ComparisonMethod', 'abs'};
real_ = {'ComparisonMethod', 'real'};
doubles = {
  [1 5 2], 3, {}, [3 5 3];
  NaN, 2, {}, 2;
  2, NaN, {}, 2;
  NaN, 2, inc, NaN;
  2, NaN, inc, NaN;
  NaN, NaN, {}, NaN;
  [NaN 1], [NaN 2], {}, [NaN 2];
  nz, 0, {}, nz;
  0, nz, {}, 0;
  -3, 2, abs_, -3;
  -3, 3, abs_, -3;
  3, -3, abs_, 3;
  -Inf, Inf, abs_, -Inf;
  [NaN -1], [-2 NaN], abs_, [-2 -1];
  2, 1, real_, 2;
  [1;2;3], [0 2], {}, [1 2;2 2;3 3];
  zeros(0, 3), 1, {}, zeros(0, 3);
  ones(2, 3, 2), [0 2 0], {}, cat(3, [1 2 1;1 2 1], [1 2 1;1 2 1]);
};
run_pairs(@max, doubles);
doubles_min = {
  [NaN 1], [NaN 2], {}, [NaN 1];
  [NaN 1], [3 NaN], inc, [NaN NaN];
  nz, 0, {}, 0;
  0, nz, {}, nz;
  -3, 3, abs_, 3;
  3, -3, abs_, -3;
  [1;2;3], [0 2], {}, [0 1;0 2;0 2];
  1e-320, 0.5, abs_, 1e-320;
};
run_pairs(@min, doubles_min);
% A double meets an integer in the integer's class: rounded half away from zero, saturated, and
% NaN as 0, before the comparison.
integers = {
  int8(5), 3.7, {}, int8(5);
  int8(3), 3.6, {}, int8(4);
  int8(3), 3.5, {}, int8(4);
  int8(-3), -3.5, {}, int8(-3);
  uint8(200), 300, {}, uint8(255);
  3.7, int8(5), {}, int8(5);
  int8(-5), NaN, inc, int8(0);
  int16([-32768 7]), [32767 7], abs_, int16([-32768 7]);
  int32(-2147483648), Inf, {}, int32(2147483647);
  int64(9007199254740993), int64(9007199254740992), {}, int64(9007199254740993);
  uint64(18446744073709551615), 1e30, {}, uint64(18446744073709551615);
  uint16([1 2 3]), uint16(2), {}, uint16([2 2 3]);
  uint32(7), uint32(7), abs_, uint32(7);
  int8([-128 127]), int8([127 -128]), abs_, int8([-128 -128]);
  int8([-5 5]), int8([5 -5]), abs_, int8([-5 5]);
  [true false], [false false], {}, [true false];
};
run_pairs(@max, integers);
integers_min = {
  int8(5), -200, {}, int8(-128);
  int8(5), NaN, {}, int8(0);
  uint8(3), -2.5, {}, uint8(0);
  int8([-128 127]), int8([127 -128]), abs_, int8([127 127]);
  int8([-5 5]), int8([5 -5]), abs_, int8([5 -5]);
  int64(-9223372036854775808), int64(5), {}, int64(-9223372036854775808);
  [true false], [false true], {}, [false false];
};
run_pairs(@min, integers_min);
% Classes of mixed pairs: single wins over double, complex over real, single with complex double
% gives complex single; char and logical take the class of a floating partner, double together.
classes = {
  single(1), 1e40, {}, single(Inf);
  1e40, single(2), {}, single(Inf);
  single(0.1), 0.1, {}, single(0.1);
  0.1, single(0.1), {}, single(0.1);
  'a', true, {}, 97;
  true, 'a', {}, 97;
  'a', 'b', {}, 'b';
  'abc', 100, {}, [100 100 100];
  'a', single(100), {}, single(100);
  true, 0.5, {}, 1;
  single(1), 1i, {}, complex(single(0), single(1));
  1, single(2i), {}, complex(single(0), single(2));
  2i, single(1), {}, complex(single(0), single(2));
  complex(1e40, 0), single(1), {}, complex(single(Inf), single(0));
  3, complex(3, 0), {}, complex(3, 0);
};
run_pairs(@max, classes);
classes_min = {
  single(1), 1e40, {}, single(1);
  true, 0.5, {}, 0.5;
  'ab', 'ba', {}, 'aa';
  true, 2i, {}, complex(1, 0);
};
run_pairs(@min, classes_min);
% Complex elements: magnitude, then phase angle ('auto') or its absolute value ('abs'); real part,
% then imaginary part ('real'); a real operand has angle pi when negative or -0.
complexes = {
  5, 3+4i, {}, 3+4i;
  3+4i, 5, {}, 3+4i;
  -5, 3+4i, {}, complex(-5, 0);
  nz, complex(0, 0), {}, complex(nz, 0);
  0, complex(nz, 0), {}, complex(nz, 0);
  3+4i, 5, abs_, 3+4i;
  -2, complex(2, 0), abs_, complex(-2, 0);
  -1i, 1i, abs_, -1i;
  1+2i, 1+3i, real_, 1+3i;
  3, 3-1i, real_, complex(3, 0);
  3, 3+1i, real_, 3+1i;
  complex(NaN, 1), 1, {}, complex(1, 0);
  complex(NaN, 1), 1, inc, complex(NaN, 1);
  complex(Inf, NaN), Inf, {}, complex(Inf, 0);
  complex(Inf, NaN), Inf, inc, complex(Inf, NaN);
  complex(Inf, NaN), 1+1i, {}, complex(Inf, NaN);
  single(-1), complex(-1, 0), {}, complex(single(-1), single(0));
  single(3+4i), 4+3i, {}, single(3+4i);
};
run_pairs(@max, complexes);
complexes_min = {
  5, 3+4i, {}, complex(5, 0);
  3+4i, 5, abs_, complex(5, 0);
  -1i, 1i, abs_, 1i;
  1+2i, 1+3i, real_, 1+2i;
  3, complex(3, 0), real_, complex(3, 0);
  1, complex(0, NaN), {}, complex(1, 0);
  1, complex(0, NaN), inc, complex(0, NaN);
  true, 1i, {}, complex(1, 0);
};
run_pairs(@min, complexes_min);
% Strings compare as unsigned bytes, a proper prefix first; the options change nothing.
strings = {
  ["abc" "ab" "Z"], ["abd" "abc" "a"], {}, ["abd" "abc" "a"];
  "z", "é", {}, "é";
  "", "a", {}, "a";
  ["apple"; "pear"], ["banana" "fig"], {}, ["banana" "fig"; "pear" "pear"];
  "ab", "abc", inc, "abc";
};
run_pairs(@max, strings);
strings_min = {
  "ab", "abc", {}, "ab";
  ["apple" "pear"], ["banana" "fig"], {}, ["apple" "fig"];
  "Zebra", "apple", {}, "Zebra";
  "", "", {}, "";
};
run_pairs(@min, strings_min);
% Parallel loops from 100000 elements agree with the serial ones below.
for n = [99999 100000]
  a = reshape(1:2*n, 2, n);
  r = max(a, n);
  s = min(a', single(n));
  fprintf('%d: %d %d %d %d %s\n', n, r(1), r(end), s(1), s(end), class(s));
end
r = max(reshape(1:200000, 400, 500), 100000);
fprintf('%d %d\n', r(1), r(end));
r = max((1:400)', 1:300);
fprintf('%d %d %d\n', r(1, 1), r(400, 1), r(1, 300));
