function r = write_and_call(name, value)
% A function file written and called from inside a function.
write_function(name, value);
r = feval(name);
end
