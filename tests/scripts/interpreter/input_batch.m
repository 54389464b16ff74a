% input checks its arguments first, and then needs a front-end that takes typed input.
try, input(), catch err, disp(err), end
try, input('a', 's', 3), catch err, disp(err), end
try, input(5), catch err, disp(err), end
try, input('p', 'x'), catch err, disp(err), end
try, input('p', "S"), catch err, disp(err), end
try, [a, b] = input('p', 's'), catch err, disp(err), end
try, r = input('> '), catch err, disp(err), end
try, t = input("> ", 's'), catch err, disp(err), end
