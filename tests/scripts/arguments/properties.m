% Declared sizes, classes and validators of class properties: defaults made and checked when
% the class is defined, assignments checked; arguments blocks and varargin in methods.
b = Box;
disp(b.Count)
disp(class(b.Level))
disp(size(b.Row))
b.Level = 300;
disp(double(b.Level))
b.Count = int8(4);
disp(class(b.Count))
t = Tally;
t.Value = int16(7);
disp(class(t.Value))
disp(b.scaled())
disp(b.scaled(3))
disp(b.count_rest(1, 2, 3))
disp(b.count_rest())
disp(takes_box(b))
disp(takes_box(BigBox))
% Constant defaults are checked too, also one first read through the class name.
disp(class(Limits.Hi))
disp(class(Limits.Lo))
disp(size(Limits.Steps))
% A conversion runs silently: the constructor's output is not shown.
L = Loud(1);
disp(takes_loud(5))
try
  b.Count = [1 2];
catch err
  disp(err)
end
try
  b.Pos = -1;
catch err
  disp(err)
end
try
  t.Value = 'ab';
catch err
  disp(err)
end
% A refused assignment leaves the property as it was.
disp(b.Count)
disp(b.Pos)
disp(t.Value)
calls = {@() b.scaled(-1), @() takes_box(Other)};
for k = 1:numel(calls)
  try
    f = calls{k};
    f();
    disp('accepted');
  catch err
    disp(err);
  end
end
% Classes whose property or method declarations are refused when they are defined.
classes = {'BadDefault', 'Holder', 'BadValidator', 'BadValidatorArg', 'BadPropSize', 'BadMethodArgs'};
for k = 1:numel(classes)
  try
    make = str2func(classes{k});
    x = make();
    disp([classes{k}, ': accepted']);
  catch err
    disp([classes{k}, ': ', err]);
  end
end
