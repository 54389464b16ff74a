% Each row: the arguments of categorical, then the expected categories and codes.
nan = NaN;
cases = {
  {["b" "a" "b"]}, {'a'; 'b'}, [2 1 2]
  {["b" "" "a"]}, {'a'; 'b'}, [2 0 1]
  {{'b', 'a', 'b'}}, {'a'; 'b'}, [2 1 2]
  {["a" "a " " a"]}, {'a'}, [1 1 1]
  {["x" "   " "y"]}, {'x'; 'y'}, [1 0 2]
  {" y", ["y" "x"]}, {'y'; 'x'}, 1
  {["x" "y" "q"], ["y" "x" "z"]}, {'y'; 'x'; 'z'}, [2 1 0]
  {["x" "" "y"], ["x" ""]}, {'x'}, [1 0 0]
  {["x" "y"], ["1" "2"], {'a', 'a'}}, {'a'}, [0 0]
  {["x" "" "y"], ["x" "" "y"], {'p', 'q', 'r'}}, {'p'; 'r'}, [1 0 2]
  {["x" "" "y"], ["x" "" "y"], {'p', 'p', 'r'}}, {'p'; 'r'}, [1 0 2]
  {["p" "q" "r"], ["p" "q" "r"], ["A" "B" "A"]}, {'A'; 'B'}, [1 2 1]
  {int8([3 1 3 2])}, {'1'; '2'; '3'}, [3 1 3 2]
  {uint64(18446744073709551615)}, {'18446744073709551615'}, 1
  {int16([-5 7])}, {'-5'; '7'}, [1 2]
  {[1 nan 2]}, {'1'; '2'}, [1 0 2]
  {[2.5 nan 1]}, {'1'; '2.5'}, [2 0 1]
  {[nan nan]}, cell(0, 1), [0 0]
  {zeros(0, 3)}, cell(0, 1), zeros(1, 0)
  {[100000 0.5]}, {'0.5'; '1e+05'}, [2 1]
  {[1/3 123456 0.00001]}, {'1e-05'; '0.33333'; '1.2346e+05'}, [2 3 1]
  {[-0 3 1e15]}, {'0'; '3'; '1000000000000000'}, [1 2 3]
  {[1e20 -inf inf 2]}, {'-inf'; '2'; '1e+20'; 'inf'}, [3 1 4 2]
  {[1e19 1.1e19]}, {'1e+19'; '1.1e+19'}, [1 2]
  {single([0.5 2])}, {'0.5'; '2'}, [1 2]
  {[1-2i 3+4i]}, {'1+-2i'; '3+4i'}, [1 2]
  {[1i 1 -1i]}, {'0+-1i'; '1+0i'; '0+1i'}, [3 2 1]
  {[0.5-0.25i 2]}, {'0.5+-0.25i'; '2+0i'}, [1 2]
  {[1 2 3], [3 1]}, {'3'; '1'}, [2 0 1]
  {[nan 1 2], [1 nan]}, {'1'; 'nan'}, [2 1 0]
  {[-0 0], 0}, {'0'}, [1 1]
  {int8([1 2]), int8([2 5])}, {'2'; '5'}, [0 1]
  {[1 2 3], [1 2 3], {'a', 'b', 'a'}}, {'a'; 'b'}, [1 2 1]
  {[1 2 3], [1 2 3], ["a" "b " " b"]}, {'a'; 'b'}, [1 2 2]
  {[false true false]}, {'false'; 'true'}, [1 2 1]
  {[true true]}, {'true'}, [1 1]
  {[true false], [1 0]}, {'1.000000'; '0.000000'}, [1 2]
  {[true false], int8([1 0])}, {'1'; '0'}, [1 2]
  {[true false], [true false], {'yes', 'no'}}, {'yes'; 'no'}, [1 2]
  {[true false], logical([])}, cell(0, 1), [0 0]
  {categorical(["b" "a"]), ["a" "c"]}, {'a'; 'c'}, [0 1]
  {categorical(["b" "a"]), categorical(["b" "z"])}, {'b'; 'z'}, [1 0]
  {categorical(["b" "" "a"]), categorical(["b" ""])}, {'b'}, [1 0 0]
};
for k = 1:size(cases, 1)
  c = categorical(cases{k, 1}{:});
  ok = isequal(categories(c), cases{k, 2}) && isequal(double(c(:))', cases{k, 3});
  if ok
    fprintf('%d ok\n', k);
  else
    fprintf('%d FAILED: ', k); show_cats(c);
  end
end
% Shapes and flags.
e = categorical(); disp(size(e)); show_cats(e);
show_cats(categorical([1 2; 3 1]));
disp(size(categorical(ones(2, 3, 2))));
show_cats(categorical([1 2], 'Ordinal', true));
show_cats(categorical([1 2], 'ord', true));
show_cats(categorical([1 2], 'Protected', true));
show_cats(categorical([1 2], 'Ordinal', true, 'Protected', true));
show_cats(categorical([1 2], [2 1], 'Ordinal', 1));
show_cats(categorical([1 2], [2 1], {'two', 'one'}, 'Ordinal', true));
show_cats(categorical(["o" "p"], 'Ordinal', true));
o = categorical(["b" "a"], 'Ordinal', true); show_cats(categorical(o));
show_cats(categorical(o, 'Ordinal', true));
