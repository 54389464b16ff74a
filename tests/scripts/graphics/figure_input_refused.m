figure;
plot(1:3);
%!input 1 wheel 1 1 x
%!input 7 tool glAmplify
disp(get(gca, 'XLimMode'))
