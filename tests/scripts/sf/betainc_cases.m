% betainc: both tails against references to 17 digits (the upper tail near x = 1 included),
% the tail texts, N-d shapes, result types and the messages in their order.
% x, z, w, lower tail, upper tail
ref = [
    0.5, 2, 3, 0.6875, 0.3125
    0.1, 0.5, 0.5, 0.20483276469913346, 0.79516723530086654
    0.9, 10, 2.5, 0.8121862743088557, 0.1878137256911443
    0.999, 2, 30, 1.0, 3.0970000000000825e-89
    0.3, 100, 200, 0.10884306564490976, 0.89115693435509024
    1e-05, 0.2, 4, 0.14079929600383998, 0.85920070399616002
    0.75, 1, 1, 0.75, 0.25
    0.999999, 5, 0.5, 0.99753906578121166, 0.0024609342187883359
    0.02, 3, 40, 0.051549540392376176, 0.94845045960762382
];
for k = 1:size(ref,1)
    lo = betainc(ref(k,1), ref(k,2), ref(k,3));
    up = betainc(ref(k,1), ref(k,2), ref(k,3), 'upper');
    if abs(lo - ref(k,4)) > 1e-13 * ref(k,4) || abs(up - ref(k,5)) > 1e-13 * ref(k,5)
        disp(sprintf('row %d: %.17g %.17g', k, lo, up))
    end
end
% The same rows as arrays, on one call each, agree with the scalar calls.
lo = betainc(ref(:,1), ref(:,2), ref(:,3)); up = betainc(ref(:,1)', ref(:,2)', ref(:,3)', 'u');
disp(isequal(size(up), [1 9]) && all(abs(lo - ref(:,4)) <= 1e-13 * ref(:,4)) && all(abs(up' - ref(:,5)) <= 1e-13 * ref(:,5)))
disp(sprintf('%.15g,', betainc(0.5,2,3), betainc(0.5,2,3,'upper'), betainc(0.5,2,3,'U'), betainc(0.5,2,3,'')))
disp(sprintf('%.4g', betainc(0.999,2,30,'upper'))); disp(betainc(0.999,2,30,'upper') + betainc(0.999,2,30) == 1)
c = {'u', 'Up', 'UPPER', 'uPPer', '', 'l', 'low', 'Lower', "upper", "L"};
for k = 1:numel(c)
    fprintf('%.15g,', betainc(0.25, 2, 3, c{k}));
end
fprintf('\n');
show(size(betainc(0.5*ones(2,3,4),2,3))); show(size(betainc(ones(2,3)/2,2,ones(2,3)))); show(size(betainc([],2,3)))
y = betainc(0.5*ones(2,3,4), 2, reshape(1:24, [2 3 4])); disp(y(2,3,4) == betainc(0.5, 2, 24))
disp(class(betainc(single(0.5),2,3))); disp(class(betainc(0.5,2,single(3),'upper'))); disp(class(betainc(0.5,2,3)))
disp(betainc(single(0.999),2,30,'upper') == single(betainc(double(single(0.999)),2,30,'upper')))
% Zero parameters and NaN pass the domain tests and reach GSL, which judges them.
fails(@() betainc(NaN,2,3)); fails(@() betainc(0.5,2,0)); fails(@() betainc(0.5,0,0))
fails(@() betainc([],2,[1 2 3]))
fails(@() betainc(ones(2,3),2,ones(3,2)))
fails(@() betainc(ones(2,3),-1,ones(3,2)))
c = {'uppers', 'lower ', 'x', 'lw', 1, ["upper" "lower"], ['lower';'upper']};
for k = 1:numel(c)
    fails(@() betainc(0.5,2,3,c{k}))
end
fails(@() betainc(int32(1),2,3,'uppers'))
fails(@() betainc(1.5,-1,3))
fails(@() betainc(0.5,-1,3))
fails(@() betainc([],-1,3))
fails(@() betainc(0.5,2,-0.5))
fails(@() betainc([0.5 -0.1],2,3))
fails(@() betainc(0.5,2,single(-1)))
fails(@() betainc(0.5,0,3))
fails(@() betainc(0.5,2))
fails(@() betainc(0.5,2,3,'u',1))
try, [a,b] = betainc(0.5,2,3); catch e, disp(e); end
fails(@() betainc(0.5,true,3))
fails(@() betainc(0.5,2,1+2i))
