% quiver(ones(3),ones(3)) drawn and exported: nine arrows along the diagonal direction.
q = quiver(ones(3), ones(3)); disp(round(255 * get(q{1}, 'Color')))
%!export 1 arrows.png
