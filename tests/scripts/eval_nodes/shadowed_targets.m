% a(k).f = v, a(k).f.g = v and a(k) = s where a names a function, a script or a builtin: the
% name becomes a struct variable; nothing is called and nothing stored is lost.
shadow_fn(2).a = 5;
disp(size(shadow_fn)), disp(shadow_fn(2).a), disp(isempty(shadow_fn(1).a))
shadow_fn(3).b = 'x';
disp(fieldnames(shadow_fn)'), disp(size(shadow_fn))
clear shadow_fn
shadow_fn(1).a.b = 7;
disp(shadow_fn.a.b)
clear shadow_fn
shadow_script(2).a = 1;
disp(size(shadow_script)), disp(class(shadow_script))
shadow_script(1).p.q = 'deep';
disp(shadow_script(1).p.q)
clear shadow_script
max(2).a = 3;
disp(size(max)), disp(max(2).a)
clear max
disp(max([4 9 2]))
% The same through a function's frame.
function_target_check();
function function_target_check()
shadow_fn(2).v = 'in a function';
disp(shadow_fn(2).v), disp(size(shadow_fn))
end
