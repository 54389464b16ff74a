% betaincinv: values to the last digits, the tails mirrored bit for bit, result types, sizes and messages.
disp(sprintf('%.14g,', betaincinv(0.5,2,3), betaincinv(0.75,2,3), betaincinv(0.25,2,3,'upper'), betaincinv(1e-10,2,5,'upper')))
% x, a, b, tail, reference
ref = {0.5, 2, 3, 'lower', 0.38572756813238955; 0.75, 2, 3, 'lower', 0.54367828541908029; 1e-10, 2, 5, 'upper', 0.99300355133656779};
for k = 1:size(ref,1)
    y = betaincinv(ref{k,1}, ref{k,2}, ref{k,3}, ref{k,4});
    if abs(y - ref{k,5}) > 2 * eps(ref{k,5}), disp(sprintf('row %d: %.17g', k, y)), end
end
disp(betaincinv(0.75,2,3) == betaincinv(0.25,2,3,"upper"))
y = betaincinv(int32(1),int32(2),int64(3)); disp(class(y)); disp(y)
y = betaincinv(int64(0),int64(2),int64(3),'upper'); disp(class(y)); disp(y)
disp(class(betaincinv(0.5,int32(2),single(3)))); y = betaincinv(single(0.5),single(2),single(3)); disp(class(y)); disp(y == single(0.38572756813239))
show(size(betaincinv(0.5,ones(2,3),ones(3,2)))); show(size(betaincinv(0.5*ones(1,6),2,ones(3,2)))); show(size(betaincinv([],ones(2,3),ones(1,4))))
fails(@() betaincinv(0.5,[1 2],[1 2 3]))
fails(@() betaincinv(0.5,0,3))
fails(@() betaincinv(single(1.5),single(1),single(1)))
fails(@() betaincinv(int64(0),int64(-2^32),int64(3)))
fails(@() betaincinv(0.5,2,3,'Lower'))
fails(@() betaincinv(0.5,2,3,''))
fails(@() betaincinv([],2,3,'Lower'))
fails(@() betaincinv(0.5,2,3,['lower';'upper']))
fails(@() betaincinv(0.5,2,3,1))
fails(@() betaincinv(int8(1),2,3))
fails(@() betaincinv(0.5,2))
