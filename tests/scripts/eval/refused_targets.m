% Texts the parser refuses while building the tree fail at run time, catchably, whether the
% text is a literal (parsed ahead) or a variable.
try
    eval('[a;b]=5');
catch e
    disp(e)
end
try
    eval('[a(1); b] = 1');
catch e
    disp(e)
end
try
    evalin('base', '[] = 5');
catch e
    disp(e)
end
texts = {'[a;b]=5', '[]=5', '[a;b]=deal(1,2)'};
for k = 1:numel(texts)
    try
        eval(texts{k});
    catch e
        disp(e)
    end
end
disp('still running')
