function show_errors(calls)
% Runs each {name, arguments...} row and shows the message it raises.
for k = 1:numel(calls)
    try
        feval(calls{k}{:});
        disp('(no error)');
    catch e
        disp(e);
    end
end
end
