figure;
plot(0:10, 0:10);
ax = gca;
set(ax, 'XLim', [0 10], 'YLim', [0 10]);
%!input 1 wheel 2 3 1
disp(round(get(ax, 'XLim') * 1e4) / 1e4)
disp(round(get(ax, 'YLim') * 1e4) / 1e4)
disp(get(ax, 'XLimMode'))
% A notch towards the user zooms out, never past the limits of the last refresh.
%!input 1 wheel 2 3 -1
disp(round(get(ax, 'XLim') * 100) / 100)
set(ax, 'XLim', [0 10], 'YLim', [0 10]);
%!input 1 tool glAmplify
%!input 1 click 4 6
disp(round(get(ax, 'XLim') * 10) / 10)
disp(round(get(ax, 'YLim') * 10) / 10)
%!input 1 tool glEduce
%!input 1 click 5 5
%!input 1 click 5 5
disp(get(ax, 'XLim'))
disp(get(ax, 'YLim'))
%!input 1 tool glAmplify
%!input 1 click 4 6
%!input 1 tool glRestore
disp(get(ax, 'XLim'))
% A graphics figure takes no keys: its CurrentCharacter stays.
before = get(gcf, 'CurrentCharacter');
%!input 1 key shift+a
disp(isequal(before, get(gcf, 'CurrentCharacter')))
