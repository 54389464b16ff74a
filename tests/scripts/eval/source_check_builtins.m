% check_grammar and check_symbol look at a text without running it.
disp(check_grammar('x = 1;'))
disp(check_grammar(''))
disp(check_grammar('x = (1'))
disp(check_symbol('y = a + b;'))
disp(size(check_symbol('')))
try
    check_symbol('x = (1')
catch e
    disp(e)
end
try
    check_grammar(5)
catch e
    disp(e)
end
% Nothing was run: y is still undefined.
try
    disp(y)
catch e
    disp(e)
end
