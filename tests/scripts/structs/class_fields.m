% fieldnames of objects and class names: public, visible properties, inherited ones marked with
% their class under '-full'.
c = FieldChild();
disp(fieldnames(c));
disp(fieldnames(c, '-full'));
disp(fieldnames('FieldBase'));
disp(fieldnames(FieldBase(), '-full'));
try
    fieldnames('NoSuchClassHere');
catch e
    disp(e);
end
