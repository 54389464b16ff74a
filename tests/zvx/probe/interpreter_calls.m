% The extension interface calling back into the real interpreter, and inputs written through RW.
[s, v] = zvx_probe('call', 'sin', 0); disp(s), disp(v), disp(class(v))
[s, v] = zvx_probe('call', 'no_such_function_here', 0); disp(s), disp(v)
[s, v] = zvx_probe('call', 'ones', 2); disp(s), disp(size(v))
[s, v] = zvx_probe('callf', @cos, 0); disp(s), disp(v)
[s, v] = zvx_probe('callf', 'sqrt', 16); disp(s), disp(v)
disp(zvx_probe('eval', 'error(''boom'')'))
disp(zvx_probe('eval', '1 + 1'))
base_var = [1 2 3];
[s, v] = zvx_probe('evalin', 'base', 'base_var'); disp(s), disp(v)
[s, v] = zvx_probe('evalin', 'global', 'base_var'); disp(s), disp(v)
n = zvx_probe('printf'); disp(n)

x = [5 6]; y = zvx_probe('scribble', x); disp(x), disp(y)
t = 'abc'; u = zvx_probe('scribble', t); disp(t), disp(u)
c = {7, 8}; d = zvx_probe('scribble', c); disp(c{1}), disp(d{1})
% A literal written through RW: the module changes its own copy only, call after call.
for k = 1:2, y = zvx_probe('scribble', 5); z = max(5, 0); disp([y z]), end
% One call site, two commands: the module writes through RW into the literal it gets, then hands
% the same literal to a function, which sees it unchanged.
show = @(x) fprintf('%g\n', x);
commands = {{'scribble'}, {'scribble'}, {'callf', show}, {'scribble'}, {'callf', show}};
for k = 1:numel(commands), y = zvx_probe(commands{k}{:}, 5); disp(y), end
% A variable made between two calls at one call site hides the module at the next; cleared, the
% module is called again.
for k = 1:4
    if k == 3, zvx_probe = @(command, x) x; end
    if k == 4, clear zvx_probe, end
    y = zvx_probe('scribble', 5); disp(y)
end
% A void result is no value to store: after a call that bound y, the store fails and y keeps its value.
args = {{'eval', '1;'}, {'void'}};
for k = 1:2
    try
        y = zvx_probe(args{k}{:});
    catch err
        disp(err)
    end
end
disp(y)
% The outputs a call asks for, and ans after each statement form: a call as a statement asks for
% none and its value goes to ans; a void value or one made by a callback is no result, and a
% callback's own store into ans is replaced by the call's value.
for k = 1:3
    ans = 'marker';
    zvx_probe('nlhs');
    disp(ans)
    n = zvx_probe('nlhs'); disp(n)
    c = {zvx_probe('nlhs')}; disp(c{1})
    zvx_probe('void');
    disp(ans)
    zvx_probe('eval', 'ans = 7;');
    disp(ans)
    zvx_probe('eval', 'max(8, [], 1);');
    disp(ans)
    kept = ans;
    zvx_probe('eval', 'clear ans');
    disp(ans)
    disp(kept)
    zvx_probe('nlhs')
end
ans = 'marker';
zvx_probe('void')
disp(ans)
% A call that gives nothing when no output is asked for leaves ans as it was, also after calls
% whose results went to ans before.
for k = 1:3
    accum_naive(1, 10 * k, 1);
    accum_naive(1, 5, 1);
    zvx_probe('quiet');
    disp(ans)
    zvx_probe('quiet')
    q = zvx_probe('quiet'); disp(q)
    disp(ans)
end
% A loop whose variable the module clears, changes or shares through the interpreter: the next
% pass binds it again, and what was kept of a pass keeps its value.
for k = 1:3
    fprintf('%g', k);
    zvx_probe('eval', 'clear k');
    fprintf('%d ', exist('k', 'var'));
end
fprintf('\n');
for k = 1:3
    zvx_probe('eval', 'k = k * 10;');
    fprintf('%g ', k);
end
fprintf('\n');
for k = 1:3
    zvx_probe('eval', 'k = ''ab'';');
    fprintf('%s ', k);
end
fprintf('\n');
c = {};
for k = 1:3
    zvx_probe('eval', 'c{end + 1} = k;');
end
disp(cell2mat(c))
for k = 1:4
    fprintf('%g', k);
    if k == 2, zvx_probe('eval', 'k = 7;'); continue, end
    if k == 3, zvx_probe('eval', 'clear all'); break, end
    zvx_probe('eval', 'clear all');
end
fprintf(' %d\n', exist('k', 'var'));
