% Function plots follow every change of manual limits, those made in the window included: the
% window only queues their re-sampling, which runs on the interpreter thread.
figure; h = fplot(@(x) x.^2); ax = gca;
set(ax, 'XLim', [0 1]); set(ax, 'XLim', [0 10], 'YLim', [0 10]);
disp(get(h{1}, 'XRange')), disp(get(h{1}, 'XRangeMode'))
%!input 1 wheel 2 3 1
disp(round(get(ax, 'XLim') * 1e4) / 1e4)
disp(round(get(h{1}, 'XRange') * 1e4) / 1e4)
x = get(h{1}, 'XData'); disp(round([x(1) x(end)] * 1e4) / 1e4)
figure; s = fsurf(@(x,y) x.*y); view(2); ax = gca; set(ax, 'XLim', [0 10], 'YLim', [0 10]);
%!input 2 wheel 2 3 1
disp(round(get(ax, 'XLim') * 1e4) / 1e4), disp(round(get(s{1}, 'XRange') * 1e4) / 1e4)
disp(round(get(ax, 'YLim') * 1e4) / 1e4), disp(round(get(s{1}, 'YRange') * 1e4) / 1e4)
y = get(s{1}, 'YData'); disp(round([y(1) y(end)] * 1e4) / 1e4)
% A function that fails on the new range reports its own error, and the session goes on.
figure; h = fplot(@(x) x + x(1:end - (x(1) > 0.1))); ax = gca; set(ax, 'XLim', [0 10], 'YLim', [0 10]);
%!input 3 wheel 2 3 1
disp(round(get(ax, 'XLim') * 1e4) / 1e4)
