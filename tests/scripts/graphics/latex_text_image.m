% A text with the latex interpreter is drawn from its formula image: red glyphs only, a box of the
% laid-out formula, taller than the plain text of the same string.
axis([0 1 0 1]);
t = text(0.5, 0.5, '$\frac{a}{b}+x^2$', 'Interpreter', 'latex', 'Color', [1 0 0], 'FontSize', 20, ...
         'HorizontalAlignment', 'center', 'VerticalAlignment', 'middle');
disp(get(t, 'Interpreter'))
figure;
axis([0 1 0 1]);
text(0.5, 0.5, '$\frac{a}{b}+x^2$', 'Interpreter', 'none', 'Color', [1 0 0], 'FontSize', 20, ...
     'HorizontalAlignment', 'center', 'VerticalAlignment', 'middle');
disp('done')
