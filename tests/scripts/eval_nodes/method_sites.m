% The same call sites (o.val(x) in dot_val, val(o, x) in call_val, a loop here) reach methods
% while class definitions change between their calls: each call runs what the classes define
% at that moment.
d = fullfile(pwd, 'site_classes');
mkdir(d);
one = {'  methods', '    function r = val(obj, x)', '      r = x + 1;', '    end', '  end'};
put_class(d, 'Sbase', '', one);
put_class(d, 'Ssub', 'Sbase', {});
addpath(d);
b = Sbase;
s = Ssub;
disp([dot_val(s, 1) call_val(s, 1) dot_val(b, 1) call_val(b, 1)])

% The base class rewritten: objects made before and the subclass see the new method.
put_class(d, 'Sbase', '', {'  methods', '    function r = val(obj, x)', '      r = x * 10;', '    end', '  end'});
b2 = Sbase;
disp([dot_val(b, 2) call_val(b, 2) dot_val(b2, 2) dot_val(s, 2) call_val(s, 2)])

% The subclass now overrides it.
put_class(d, 'Ssub', 'Sbase', {'  methods', '    function r = val(obj, x)', '      r = x - 100;', '    end', '  end'});
s2 = Ssub;
disp([dot_val(s, 3) call_val(s, 3) dot_val(b, 3) dot_val(s2, 3)])

% One site, objects of different classes in turn, a handle object among them.
objs = {b, s, Jog, Hval, b, Jog};
r = zeros(1, numel(objs));
for k = 1:numel(objs)
  r(k) = dot_val(objs{k}, 4);
end
disp(r)
for k = 1:numel(objs)
  r(k) = call_val(objs{k}, 4);
end
disp(r)

% The method gone, a property of that name in its place: the dot site reads the property.
put_class(d, 'Sbase', '', {'  properties', '    val = 7', '  end'});
put_class(d, 'Ssub', 'Sbase', {});
b3 = Sbase;
s4 = Ssub;
disp([read_val(b) read_val(s) read_val(b3) read_val(s4)])
try
  disp(dot_val(b3, 1))
catch e
  disp(e)
end
try
  call_val(b3, 1)
catch e
  disp(e)
end

% The method back, and called from a loop whose site stays the same across the rewrite.
put_class(d, 'Sbase', '', one);
tmp = Sbase;
try
  disp(read_val(tmp))
catch e
  disp(e)
end
s3 = Ssub;
r = zeros(1, 4);
for k = 1:4
  r(k) = s3.val(k);
  if k == 2
    put_class(d, 'Sbase', '', {'  methods', '    function r = val(obj, x)', '      r = x + 1000;', '    end', '  end'});
    tmp = Sbase;
  end
end
disp(r)

% A method's access changed: the same site is refused.
put_class(d, 'Sbase', '', {'  methods (Access = private)', '    function r = val(obj, x)', '      r = x;', '    end', '  end'});
tmp = Sbase;
fs = {@dot_val, @call_val};
for k = 1:2
  try
    disp(fs{k}(s3, 5))
  catch e
    disp(e)
  end
end

% clear classes between calls of one site.
put_class(d, 'Sbase', '', one);
b4 = Sbase;
disp(dot_val(b4, 6))
clear classes
b4 = Sbase;
disp([dot_val(b4, 6) call_val(b4, 6)])

% The calling class decides at one site: the private step of Walk from its own method, the
% subclass's public step elsewhere.
obj = Run;
take_step;
disp(got)
disp(obj.via_script())
take_step;
disp(got)

% A deleted handle object at a site that called it before.
h = Hval;
disp(dot_val(h, 5))
delete(h);
try
  dot_val(h, 5)
catch e
  disp(e)
end

% One site reaching a method, then a variable of that name, then nothing that answers.
j = Jog;
disp([val_or_index(j, 3, false) val_or_index(2, 1, true) val_or_index(j, 4, false)])
try
  disp(val_or_index(j, 5, true))
catch e
  disp(e)
end
disp(val_or_index(j, 6, false))
for k = 1:2
  try
    disp(val_or_index(1, 2, false))
  catch e
    disp(e)
  end
  disp(val_or_index(j, k, false))
end

rmpath(d);
rmdir(d, 's');
