% pie([1 1 2]) drawn and exported: a circle in three colours whose areas keep the ratio 1:1:2.
p = pie([1 1 2]); colormap([1 0 0; 0 1 0; 0 0 1]);
for k = 1:2:numel(p), set(p{k}, 'EdgeColor', 'none'); end
for k = 2:2:numel(p), set(p{k}, 'String', ''); end
%!export 1 pie.png
