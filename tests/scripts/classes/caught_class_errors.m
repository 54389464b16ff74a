% Errors raised in class machinery reach the catch part and eval with their own message, and
% the statement after a caught one runs with no stale message.
f = Faulty;
cases = {
    'method by dot',          @() f.fail()
    'method by call',         @() fail(f)
    'too many inputs',        @() f.fail(1, 2)
    'unassigned output',      @() f.noresult()
    'operator method',        @() f + 1
    'static method',          @() Faulty.make_bad()
    'constructor',            @() Faulty(-3)
    'no constructor, inputs', @() Bare(1)
    'get method',             @() f.G
    'superclass method',      @() fail(ChildFaulty)
    'arguments block',        @() f.checked([1 2])
    'class definition',       @() Broken()
};
errors(cases);
% Stores (a validator, a set method, a missing property: the object keeps its old values) and an
% output the method leaves unset.
stores = {'f.V = [1 2];', 'f.W = 20;', 'f.Nope = 1;', 'f.V = ''text'';', 'r = f.noresult();'};
for i = 1:numel(stores)
    try
        eval(stores{i});
        fprintf('%s no error\n', stores{i});
    catch e
        fprintf('%s %s\n', stores{i}, e);
    end
end
fprintf('V = %g, W = %g\n', f.V, f.W);
% The same errors through eval and evalc.
try
    x = eval('f.G');
catch e
    disp(['eval: ' e]);
end
try
    evalc('Faulty(-1)');
catch e
    disp(['evalc: ' e]);
end
% A failing delete method inside try warns and the try body goes on.
try
    h = Leaky;
    delete(h);
    disp('after the delete');
    error('own error');
catch e
    disp(['caught: ' e]);
end
% A caught class error leaves nothing behind for the next caught error.
try
    f.fail();
catch e1
end
try
    error('second');
catch e2
end
fprintf('%s / %s\n', e1, e2);
% cellfun, arrayfun and bsxfun over a failing method pass its message on.
try
    cellfun(@(o) o.fail(), {f});
catch e
    disp(['cellfun: ' e]);
end
try
    arrayfun(@(k) Faulty(-k), 1:2, 'UniformOutput', false);
catch e
    disp(['arrayfun: ' e]);
end
try
    bsxfun(@(a, b) Faulty.make_bad(), [1 2], [1; 2]);
catch e
    disp(['bsxfun: ' e]);
end
