% join joins texts; a table or timetable is refused as such, anything else that is no text with
% the text message. Each entry: the first argument, the arguments after it.
A = table([1; 2], [3; 4], 'VariableNames', {'k', 'a'});
B = table([1; 2], [5; 6], 'VariableNames', {'k', 'b'});
T = timetable(hours([1; 2]), [1; 2]);
calls = {{A, B}, {A}, {T, T}, {A, ' '}, {5}, {['ab'; 'cd']}, {{1, 2}}, {["a" "b"], '-'}};
for k = 1:numel(calls)
    try
        r = join(calls{k}{:});
        fprintf('%d: %s\n', k, strtrim(evalc('disp(r)')));
    catch err
        fprintf('%d: %s\n', k, err);
    end
end
