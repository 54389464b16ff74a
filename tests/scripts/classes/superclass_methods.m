% Calls of superclass methods: the rules are tested in order, each with its own message.
o = Other();
s = SSub();
disp(s.foo(4))
disp(SSub.stat(2))
disp(s.baz(3))
calls = {@() s.bar(), @() s.secret(), @() s.other(), @() s.ghost(), @() s.missing(), ...
         @() s.baz(1), @() s.baz(2)};
for k = 1:numel(calls)
    try
        f = calls{k};
        f();
    catch err
        disp(err)
    end
end
foo@SBase(s, 1)
