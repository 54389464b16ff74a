% Inputs of a call checked against the declarations: class conversion, size expansion and
% reshaping, validator functions, the count of required inputs and the defaults of missing ones.
disp(as_double(int32(5)))
disp(as_double(2))
disp(as_double('ab'))
h = @as_double;
disp(h(int8(1)))
disp(as_row([1; 2; 3; 4; 5]))
as_square(7)
as_column3(4)
disp(as_scalar(@sin))
disp(as_pages(ones(2, 3)))
disp(as_matrix(1:4))
disp(as_matrix(7))
disp(as_column(1:4))
disp(positives(1, 2))
disp(ordered(1, 5))
disp(sees_passed(int16(3)))
disp(with_defaults(1))
disp(with_defaults(1, 5))
disp(with_defaults(1, 5, 0))
disp(ignored_input(1, int8(2)))
disp(outputs_only(1, 2))
disp(not_repeating(3))
disp(double(checked_local(300)))
disp(class(checked_local(300)))
disp(empty_block())
disp(no_rows(zeros(0, 4)))
failures = {@() as_double({1}), @() as_row(ones(2, 3)), @() as_two_by_three(ones(3, 2)), ...
            @() as_scalar([]), @() as_matrix(ones(2, 2, 2)), @() positives(-1, 2), @() positives(1, -2), @() positives(1, 20), ...
            @() ordered(5, 1), @() positives(1), @() bad_default_size(1), @() failing_default(1), @() checked_local(5000), ...
            @() no_rows(1:3)};
for k = 1:numel(failures)
  try
    f = failures{k};
    f();
    disp('accepted');
  catch err
    disp(err);
  end
end
