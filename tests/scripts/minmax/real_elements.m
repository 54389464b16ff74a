% max and min of real vectors, one table per element family: ties keep the first, NaN at the
% first, middle and last positions under 'omitnan' and 'includenan', signed zeros, magnitudes
% under 'abs' (the most negative integer the largest), and the class of the result.
nz = -0;
inc = {[], 'includenan'};
abs_ = {[], 'ComparisonMethod', 'abs'};
real_ = {[], 'ComparisonMethod', 'real'};
doubles = {
  [3 5 5], {}, 5, 2;
  [5 5 3], {}, 5, 1;
  [NaN 4 NaN 7], {}, 7, 4;
  [NaN 4 NaN 7], inc, NaN, 1;
  [2 NaN 5], inc, NaN, 2;
  [2 5 NaN], inc, NaN, 3;
  [2 5 NaN], {}, 5, 2;
  [NaN NaN NaN], {}, NaN, 1;
  [NaN NaN NaN], inc, NaN, 1;
  [0 nz], {}, 0, 1;
  [nz 0], {}, nz, 1;
  [1 nz 0], {}, 1, 1;
  [-Inf -Inf -1e308], {}, -1e308, 3;
  [2 -2], abs_, 2, 1;
  [-2 2], abs_, -2, 1;
  [-3 2], abs_, -3, 1;
  [1 -Inf Inf], abs_, -Inf, 2;
  [NaN -3 2], abs_, -3, 2;
  [1 3 3], real_, 3, 2;
  [1 3 3], {[], 'omitnan', 'includenan'}, 3, 2;
};
run_cases(@max, doubles);
doubles_min = {
  [2 1 1], {}, 1, 2;
  [NaN 4 NaN 7], {}, 4, 2;
  [NaN 4 NaN 7], inc, NaN, 1;
  [4 NaN 1], {}, 1, 3;
  [0 nz], {}, 0, 1;
  [nz 0], {}, nz, 1;
  [-3 2], abs_, 2, 2;
  [-0.5 0.25 -0.25], abs_, 0.25, 2;
  [Inf 5 -Inf], {}, -Inf, 3;
};
run_cases(@min, doubles_min);
singles = {
  single([1 3 3]), {}, single(3), 2;
  single([NaN 2 1]), {}, single(2), 2;
  single([1 2 NaN]), inc, single(NaN), 3;
  single([nz 0]), {}, single(nz), 1;
  single([-4 3]), abs_, single(-4), 1;
};
run_cases(@max, singles);
integers = {
  int8([-128 127]), abs_, int8(-128), 1;
  int8([-5 5]), abs_, int8(-5), 1;
  int8([5 -5]), abs_, int8(5), 1;
  int8([-128 127]), {}, int8(127), 2;
  int16([32767 -32768]), abs_, int16(-32768), 2;
  int32([-2147483648 2147483647 2147483647]), {}, int32(2147483647), 2;
  int64([9223372036854775807 -9223372036854775808]), abs_, int64(-9223372036854775808), 2;
  int64([-9223372036854775807 -9223372036854775808]), {}, int64(-9223372036854775807), 1;
  uint8([200 255 255]), inc, uint8(255), 2;
  uint16([7 9 9]), abs_, uint16(9), 2;
  uint32([4294967295 1]), real_, uint32(4294967295), 1;
  uint64([18446744073709551615 18446744073709551614]), {}, uint64(18446744073709551615), 1;
  logical([0 1 1]), {}, true, 2;
  logical([0 0 0]), abs_, false, 1;
  int8(7), {}, int8(7), 1;
};
run_cases(@max, integers);
integers_min = {
  int8([-128 127]), abs_, int8(127), 2;
  int16([-32768 32767]), abs_, int16(32767), 2;
  int64([-9223372036854775808 5]), {}, int64(-9223372036854775808), 1;
  uint8([3 0 0]), {}, uint8(0), 2;
  logical([1 0 0]), inc, false, 2;
};
run_cases(@min, integers_min);
