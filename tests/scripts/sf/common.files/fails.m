function fails(f)
% The message that calling f raises, or "no error".
try
    f();
    disp('no error')
catch e
    disp(e)
end
end
