% Titles and axis labels drawn from formula images keep room for the image, read right after they
% are set: a tall formula title lowers the top of the plot box, a tall formula x label raises its
% bottom, against the same texts drawn plainly.
f = '$\displaystyle\sum_{k=1}^{n} \frac{a_k}{b_k}$';
axis([0 1 0 1]); title(f, 'Interpreter', 'latex', 'FontSize', 30);
p1 = get(gca, 'Position');
figure; axis([0 1 0 1]); title(f, 'Interpreter', 'none', 'FontSize', 30);
p2 = get(gca, 'Position');
fprintf("%d\n", double(p1(2) + p1(4) < p2(2) + p2(4) - 0.03));
figure; axis([0 1 0 1]); xlabel(f, 'Interpreter', 'latex', 'FontSize', 30);
p3 = get(gca, 'Position');
figure; axis([0 1 0 1]); xlabel(f, 'Interpreter', 'none', 'FontSize', 30);
p4 = get(gca, 'Position');
fprintf("%d\n", double(p3(2) > p4(2) + 0.03));
